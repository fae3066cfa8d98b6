/*
 * Puts the platform's terminal and stream calls behind one set of functions, so that callers need
 * no platform conditions of their own.
 */
#include "OsConsole.h"

#if defined(_WIN32)
#  include <fcntl.h>
#  include <io.h>
#else
#  include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

namespace NTools {
namespace NOs {

bool IsTerminal(std::FILE* pStream)
{
#if defined(_WIN32)
    return _isatty(_fileno(pStream)) != 0;
#else
    return ::isatty(::fileno(pStream)) != 0;
#endif
}

bool TerminalShowsColour(std::FILE* pStream)
{
#if defined(_WIN32)
    (void)pStream;
    return false;
#else
    return IsTerminal(pStream);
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

bool ReadStandardInput(std::string& content, std::string& reason)
{
    SetBinaryMode(stdin);
    char buffer[64 * 1024];
    std::size_t n;
    // Cleared so that a value left by an earlier call is not given as the reason.
    errno = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) content.append(buffer, n);
    // fread returns 0 at the end of input and on an error alike; only ferror tells them apart.
    if (std::ferror(stdin) == 0) return true;
    reason = errno != 0 ? std::strerror(errno) : "";
    return false;
}

} // namespace NOs
} // namespace NTools
