/*
 * Picks a Korean sentence by the exception's dynamic type and, for archive errors, its cause.
 */
#include "platform/archive/ReadFailureReason.h"

#include "platform/archive/CArchive.h"

#include <new>

std::string ReadFailureReason(const std::exception& e)
{
    if (const auto* archive = dynamic_cast<const CArchiveException*>(&e)) {
        if (archive->m_cause == CArchiveException::endOfFile)
            return "파일이 도중에 끊겨 있습니다.";
        if (archive->m_cause == CArchiveException::badClass)
            return "이 프로그램이 모르는 요소 종류가 들어 있습니다.";
    } else if (dynamic_cast<const std::bad_alloc*>(&e)) {
        return "파일이 메모리에 담을 수 없을 만큼 큰 데이터를 요구합니다.";
    }
    // Archive errors with any other cause also end here, as do unrelated exceptions.
    return "파일의 내용이 올바르지 않습니다.";
}
