/*
 * Downloads one https address into a file descriptor supplied by the caller, which is written to
 * but never closed here. Fetch checks the address and the cancel flag, sets up a fresh libcurl
 * handle and blocks until the transfer ends. Meanwhile libcurl calls back to store bytes, poll for
 * cancellation and, if an extra certificate file is set, extend the trust store. The callbacks
 * share one Transfer with Fetch, which afterwards turns its flags into an error text.
 */
#include "updater/CHttpsDownloader.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace {

// Lives on Fetch's stack for one transfer. The flags keep the precise reason for a stop, since
// libcurl's result code only says that a callback failed.
struct Transfer {
    int fd = -1;
    std::uint64_t maxBytes = 0;
    std::uint64_t written = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    const std::atomic<bool>* cancel = nullptr;
    const std::string* extraCa = nullptr;
    bool caFailed = false;
};

std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // Checked before writing: with maxBytes 100 and 90 written, a block of 10 passes but one of 11
    // is refused whole. This also covers responses that announce no length.
    if (t->written + n > t->maxBytes) {
        t->tooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    std::size_t done = 0;
    // write may take only part of the block, so the rest is offered again until all of it is
    // stored.
    while (done < n) {
        ssize_t w = ::write(t->fd, data + done, n - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            t->writeFailed = true;
            return 0;
        }
        done += static_cast<std::size_t>(w);
    }
    t->written += n;
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    // A nonzero answer makes libcurl abort; without a cancel flag the transfer always goes on.
    return t->cancel && t->cancel->load() ? 1 : 0;
}

// Adds the extra certificates to the ones libcurl loaded from the system, rather than replacing them.
CURLcode OnSslContext(CURL*, void* sslctx, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    FILE* f = std::fopen(t->extraCa->c_str(), "rb");
    if (!f) {
        t->caFailed = true;
        return CURLE_SSL_CACERT_BADFILE;
    }
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslctx));
    int added = 0;
    // Reading stops at the end of the file or at the first block that does not parse; certificates
    // added before that still count.
    while (X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(store, cert) == 1)
            ++added;
        // The store holds its own reference, so this one must be released.
        X509_free(cert);
    }
    std::fclose(f);
    if (added == 0) {
        t->caFailed = true;
        return CURLE_SSL_CACERT_BADFILE;
    }
    return CURLE_OK;
}

struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

} // namespace

CHttpsDownloader::CHttpsDownloader(std::string extraCaFile, CDownloadLimits limits, const std::atomic<bool>* cancel)
    : m_strExtraCaFile(std::move(extraCaFile)), m_limits(limits), m_pCancel(cancel)
{
    static std::once_flag once;
    // The global setup must run once per process, even when several threads construct downloaders.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool CHttpsDownloader::IsAllowedAddress(const std::string& url)
{
    constexpr std::string_view scheme = "https://";
    // Guarantees that a character follows the scheme, so the host check below stays in range.
    if (url.size() <= scheme.size())
        return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        if (c != scheme[i])
            return false;
    }
    char first = url[scheme.size()];
    return first != '/' && first != '?' && first != '#';
}

bool CHttpsDownloader::Fetch(const std::string& url, int fd, std::uint64_t maxBytes, std::string* error)
{
    auto fail = [&](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    if (!IsAllowedAddress(url))
        return fail("only https:// addresses are fetched: " + url);
    if (m_pCancel && m_pCancel->load())
        return fail("cancelled");
    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl)
        return fail("cannot start a download");
    Transfer t;
    t.fd = fd;
    t.maxBytes = maxBytes;
    t.cancel = m_pCancel;
    t.extraCa = &m_strExtraCaFile;
    char message[CURL_ERROR_SIZE] = {0};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // IsAllowedAddress sees only the first address; this holds redirects to https too.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Makes HTTP answers of 400 and above fail instead of storing the error page as the download.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, m_limits.connectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, m_limits.stallSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, m_limits.totalTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Nimbrel");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    // libcurl calls OnProgress only when progress reporting is switched on.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    if (!m_strExtraCaFile.empty()) {
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, OnSslContext);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &t);
    }
    CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK)
        return true;
    // Cancellation comes first, then the recorded causes, as libcurl's own message would be
    // vaguer. Bytes already written stay in the descriptor.
    if (m_pCancel && m_pCancel->load())
        return fail("cancelled");
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        return fail(url + ": larger than the " + std::to_string(maxBytes) + " bytes expected");
    if (t.writeFailed)
        return fail(url + ": cannot write the downloaded bytes");
    if (t.caFailed)
        return fail("cannot read the certificates of " + m_strExtraCaFile);
    return fail(url + ": " + (message[0] ? std::string(message) : std::string(curl_easy_strerror(rc))));
}
