// mdx40-schema: the MDX 4.0 format described from the model's def tables.
//   mdx40-schema rng [--strict]   the RELAX NG schema on standard output
//   mdx40-schema tables           the member tables (Markdown) on standard output
//   mdx40-schema update SOURCE    rewrites SOURCE/docs/mdx40-format.rng,
//                                 SOURCE/docs/mdx40-format-strict.rng and the
//                                 member tables in SOURCE/docs/mdx40-format.md
#include "MdxFormatDescription.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    return static_cast<bool>(file);
}

int Update(const std::string& source)
{
    const std::string docPath = source + "/docs/mdx40-format.md";
    std::ifstream in(docPath, std::ios::binary);
    std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in || !NMdxFormat::ReplaceMemberTables(doc, NMdxFormat::MemberTables())) {
        std::cerr << "mdx40-schema: " << docPath << " lacks the member-table markers\n";
        return 1;
    }
    if (!WriteText(docPath, doc) || !WriteText(source + "/docs/mdx40-format.rng", NMdxFormat::RelaxNgSchema(false)) ||
        !WriteText(source + "/docs/mdx40-format-strict.rng", NMdxFormat::RelaxNgSchema(true))) {
        std::cerr << "mdx40-schema: cannot write under " << source << "/docs\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "rng" && argc <= 3) {
        const bool strict = argc == 3 && std::string(argv[2]) == "--strict";
        if (argc == 3 && !strict) return std::cerr << "usage: mdx40-schema rng [--strict]\n", 2;
        return std::cout << NMdxFormat::RelaxNgSchema(strict), 0;
    }
    if (command == "tables" && argc == 2) return std::cout << NMdxFormat::MemberTables(), 0;
    if (command == "update" && argc == 3) return Update(argv[2]);
    std::cerr << "usage: mdx40-schema rng [--strict] | tables | update SOURCE_DIR\n";
    return 2;
}
