// The workbook reader over arbitrary bytes: parts lists and the catalogue come from files anyone
// may hand the program. The reader takes a path, so each input goes through a private file.
#include "platform/workbook/CWorkbookTable.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = [] {
        char name[] = "/tmp/zarvo-fuzz-workbook-XXXXXX";
        int fd = ::mkstemp(name);
        if (fd >= 0)
            ::close(fd);
        return std::string(name);
    }();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    if (auto table = ReadWorkbook(path, "Zarvo_Table")) {
        for (std::size_t r = 0; r < table->rows.size(); ++r)
            for (std::size_t c = 0; c < table->columns.size(); ++c)
                (void)table->Cell(r, int(c)).ToInt();
    }
    return 0;
}
