#pragma once
// A fresh directory of our own (mode 0700 on POSIX) under the system's
// temporary directory, removed with everything in it when the object goes.
#include <string>

namespace NMdx40To30 {

class VScratchDirectory {
public:
    VScratchDirectory();
    ~VScratchDirectory();
    VScratchDirectory(const VScratchDirectory&) = delete;
    VScratchDirectory& operator=(const VScratchDirectory&) = delete;

    // False when no directory could be made; Path() is then empty.
    bool IsValid() const { return !mPath.empty(); }
    // UTF-8.
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

} // namespace NMdx40To30
