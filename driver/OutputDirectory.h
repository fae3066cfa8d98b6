#pragma once
#include <string>

namespace NRoMDX30Writer {

// The directory part of an output path: the path itself when it is a
// directory, else everything before the last "\" or "/" (empty for a bare
// name or a separator at position 0), with trailing separators trimmed unless
// they follow a drive colon.
std::wstring GetDirectoryPart(const wchar_t* pPath);

// True exactly when the file system reports an existing directory there.
bool IsDirectory(const wchar_t* pPath);

// Creates every missing directory along the path (paths longer than the
// platform takes are refused: 260 characters or more on Windows; on POSIX the
// system says so itself). True when something exists at the whole path
// afterwards; *pError, when given, is the system's error of the first
// directory that could not be made (0: none).
bool CreateDirectories(const wchar_t* pPath, int* pError = nullptr);

// Makes sure the directory of an output path exists, logging
// "Creating directory '...'" at severity 3 when logging is on. 0, or the
// system's error of the first directory that could not be made: the reason
// the file then cannot be opened.
int EnsureOutputDirectory(const wchar_t* pPath);

} // namespace NRoMDX30Writer
