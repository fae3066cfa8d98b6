#pragma once
// The one way writer tests capture what a writer writes: into a freshly reset
// engine, with the log records, checking that every element opened is closed.
// Output that holds other writers' elements is compared with "[TAG]" markers.
#include "support/TestSupport.h"

#include "RoMDX30Writer/VStreamWriter.h"
#include "xml/VMdxMarkupTokenWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace NTest {

struct VWriterOutput {
    std::string text;             // UTF-8, LF line ends
    std::vector<std::string> log; // "severity: text" per record
};

// What `write` writes, indented unless told otherwise, from nesting level 0.
template <class Write>
VWriterOutput Capture(Write write, int layout = 2)
{
    VEngineCapture capture(layout);
    VLogCapture log;
    write();
    EXPECT_EQ(NRoMDX30Writer::VStreamWriter::Instance().MTWriter().GetNestingLevel(), 0u)
        << "an element was left open";
    return {capture.Text(), log.Lines()};
}

// The text of `write`.
template <class Write>
std::string Written(Write write, int layout = 2)
{
    return Capture(write, layout).text;
}

// The text one writer writes for one model object.
template <class Writer, class Element>
std::string Written(const Element& element, int layout = 2)
{
    return Capture([&element] { Writer().Write(element); }, layout).text;
}

// A model object built by `build`, written by Writer::Write.
template <class Writer, class Model>
VWriterOutput WriteModel(const std::function<void(Model&)>& build)
{
    Model model;
    build(model);
    return Capture([&model] { Writer().Write(model); });
}

// Each element named by `tags` (written by another area's writer) becomes one
// line "[TAG]" at its indentation, whatever its content.
std::string MarkDelegated(std::string text, std::initializer_list<const char*> tags);

// Compares with `expected`, in which "[TAG]" lines stand where the other
// writers' elements belong: each marker must be matched by such an element
// in its place, so a child the writer leaves out fails the test.
void ExpectWithDelegated(const std::string& actual, const std::string& expected, std::initializer_list<const char*> tags);

} // namespace NTest
