/*
 * Answers whether a stream is a terminal and moves standard streams as raw bytes, through the
 * Windows C runtime or POSIX calls chosen at compile time.
 */
#include "OsConsole.h"

#if defined(_WIN32)
#  include <fcntl.h>
#  include <io.h>
#else
#  include <unistd.h>
#endif

namespace NMdx40To30 {
namespace NOs {

bool IsTerminal(std::FILE* pStream)
{
#if defined(_WIN32)
    return _isatty(_fileno(pStream)) != 0;
#else
    return ::isatty(::fileno(pStream)) != 0;
#endif
}

void SetBinaryMode(std::FILE* pStream)
{
#if defined(_WIN32)
    _setmode(_fileno(pStream), _O_BINARY);
#else
    (void)pStream;
#endif
}

bool ReadStandardInput(std::string& content)
{
    SetBinaryMode(stdin);
    char buffer[64 * 1024];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) content.append(buffer, n);
    // fread returns 0 at the end and on an error alike; only ferror tells them apart.
    return std::ferror(stdin) == 0;
}

} // namespace NOs
} // namespace NMdx40To30
