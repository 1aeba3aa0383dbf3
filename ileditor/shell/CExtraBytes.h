#pragma once
// The document base of an IL window: eleven reserved integers that the environment's document
// template expects, and nothing else. The program is not kept in the document but in the window's
// record arrays.
class CExtraBytes {
public:
    CExtraBytes() = default;
    virtual ~CExtraBytes() = default;
    CExtraBytes(const CExtraBytes&) = delete;
    CExtraBytes& operator=(const CExtraBytes&) = delete;

    // 1 when the document could be made new.
    virtual int OnNewDocument() { return 1; }

    int m_reserved[11] = {};
};
