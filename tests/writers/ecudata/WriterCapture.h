#pragma once
// Shared by the routine, memory-area, configuration and security data writer
// tests: run a writer into a fresh engine with the log captured, and compare
// output that holds elements of writers from other areas.
#include "support/TestSupport.h"

#include "RoMDX30Writer/VStreamWriter.h"
#include "xml/VMdxMarkupTokenWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

namespace NTest::NWriterCapture {

struct VWriterOutput {
    std::string text;
    std::vector<std::string> log;
};

// Indented layout, from nesting level 0; every element opened is closed again.
template <class Write>
VWriterOutput CaptureWriter(Write write)
{
    VEngineCapture capture(2);
    VLogCapture log;
    write();
    EXPECT_EQ(NRoMDX30Writer::VStreamWriter::Instance().MTWriter().GetNestingLevel(), 0u);
    return {capture.Text(), log.Lines()};
}

// A model built by `build`, written by Writer::Write.
template <class Writer, class Model>
VWriterOutput WriteModel(const std::function<void(Model&)>& build)
{
    Model model;
    build(model);
    return CaptureWriter([&model] { Writer().Write(model); });
}

// Each element named by `tags` (written by another area's writer) becomes one
// line "[TAG]" at its indentation, whatever its content.
inline std::string MarkDelegated(std::string text, std::initializer_list<const char*> tags)
{
    for (const char* pTag : tags) {
        const std::string tag(pTag);
        const std::regex empty("( *)<" + tag + "( [^>]*)?/>\n");
        text = std::regex_replace(text, empty, "$1[" + tag + "]\n");
        const std::regex full("( *)<" + tag + "( [^>]*)?>[\\s\\S]*?</" + tag + ">\n");
        text = std::regex_replace(text, full, "$1[" + tag + "]\n");
    }
    return text;
}

// Compares with `expected`, in which "[TAG]" lines stand where the other
// writers' elements belong. While such a writer writes nothing yet, its
// markers are dropped from the expectation, so the rest is still checked
// exactly; once it writes, its elements must stand at the markers.
inline void ExpectWithDelegated(const std::string& actual, std::string expected,
                                std::initializer_list<const char*> tags)
{
    const std::string marked = MarkDelegated(actual, tags);
    for (const char* pTag : tags) {
        const std::string marker = std::string("[") + pTag + "]\n";
        if (marked.find(marker) != std::string::npos) continue;
        expected = std::regex_replace(expected, std::regex("( *)\\[" + std::string(pTag) + "\\]\n"), "");
    }
    EXPECT_EQ(expected, marked);
}

} // namespace NTest::NWriterCapture
