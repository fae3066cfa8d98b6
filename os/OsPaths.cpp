/*
 * Builds the comparable key of a path's meaning and leads wide paths into the UTF-8 resolver.
 */
#include "os/OsPaths.h"

#include "os/OsFileSystem.h"

namespace NRoMDX30Writer {
namespace NOs {

std::string VPathMeaning::Key() const
{
    const auto identityText = [](const VFileIdentity& identity) {
        return std::to_string(identity.device) + ":" + std::to_string(identity.file);
    };
    // Streams share the "file:" form, so output redirected to a file matches that file's own path.
    switch (kind) {
    case VKind::Missing: return "missing:" + identityText(directory) + "/" + rest;
    case VKind::Refused:
    case VKind::Unresolved: return "path:" + path;
    default: return "file:" + identityText(identity);
    }
}

// A null path becomes empty and so Unresolved.
VPathMeaning ResolvePath(const wchar_t* pPath) { return ResolvePath(pPath ? NativePath(pPath) : std::string()); }

} // namespace NOs
} // namespace NRoMDX30Writer
