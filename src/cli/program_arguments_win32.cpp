#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "cli/program_arguments.h"
#include "store/win32_files.h"

namespace fw::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // Text mode would turn every "\n" into "\r\n"; the console shows UTF-8 as written.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
    // argv is in the system's code page, which cannot hold every file name; the wide command
    // line can.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return {argv, argv + argc};
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i)
        args.push_back(win32::Narrow(wide[i]));
    LocalFree(wide);
    return args;
}

}  // namespace fw::cli
