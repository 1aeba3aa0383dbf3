#pragma once
// Every download of the update program: libcurl over HTTPS only, with the server's certificate and
// host name checked, redirects followed only to HTTPS, bounded waits and a byte limit per file.
// A download can be cancelled from another thread at any time.
//
// Ownership: uses the cancel flag it is given; owns nothing else between calls.
#include <atomic>
#include <cstdint>
#include <string>

struct CDownloadLimits {
    long connectTimeoutSeconds = 20;
    // A transfer that moves less than one byte per second for this long is given up.
    long stallSeconds = 30;
    long totalTimeoutSeconds = 1800;
};

class CHttpsDownloader {
public:
    // extraCaFile: a PEM file of certificates trusted besides the system's (empty: none).
    CHttpsDownloader(std::string extraCaFile, CDownloadLimits limits, const std::atomic<bool>* cancel);

    // Whether an address may be fetched at all: https:// with a host.
    static bool IsAllowedAddress(const std::string& url);

    // Writes the body of url to fd from its current position. False with a reason when the address
    // is refused, the server or its certificate fails, the server answers an error status, the
    // body exceeds maxBytes, the transfer stops short, or the download was cancelled.
    bool Fetch(const std::string& url, int fd, std::uint64_t maxBytes, std::string* error);

private:
    std::string m_strExtraCaFile;
    CDownloadLimits m_limits;
    const std::atomic<bool>* m_pCancel;
};
