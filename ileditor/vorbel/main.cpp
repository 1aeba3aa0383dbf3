// vorbel, the stand-in PLC programming environment that loads the instruction-list plug-in.
#include <cstdio>

int main()
{
    std::puts("vorbel");
    return 0;
}
