#include "VScratchDirectory.h"

#include "TextUtf8.h"

#include "os/OsFileSystem.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>

namespace NMdx40To30 {

VScratchDirectory::VScratchDirectory()
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::mt19937_64 random(std::random_device{}() ^
                           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("mdx40to30-" + std::to_string(random()));
        // Only a directory this call created is ours: an existing one may
        // belong to someone else. Readable by us only, as the document in it.
        const std::string path = candidate.u8string();
        if (NRoMDX30Writer::NOs::MakePrivateDirectory(WideFromUtf8(path).c_str())) {
            mPath = path;
            return;
        }
        if (!std::filesystem::exists(candidate, error)) return;
    }
}

VScratchDirectory::~VScratchDirectory()
{
    if (mPath.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::u8path(mPath), ignored);
}

} // namespace NMdx40To30
