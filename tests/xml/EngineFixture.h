#pragma once
#include "driver/LayoutStrings.h"
#include "textout/VMdxSmartSerializer.h"
#include "xml/VMarkupElementWriter.h"
#include "xml/VMdxMarkupTokenWriter.h"
#include "xml/VMdxXMLLexicalMarkup.h"

#include <gtest/gtest.h>

#include <string>

// The four engine parts, declared in the order the process-wide engine
// constructs them: each is bound to parts that are not constructed yet.
struct VEngine {
    NOrvaneUtil::NXml::VMarkupElementWriter mElementWriter{&mTokenWriter};
    VMdxMarkupTokenWriter mTokenWriter{&mLexicalMarkup, &mSerializer};
    VMdxSmartSerializer mSerializer;
    VMdxXMLLexicalMarkup mLexicalMarkup;

    std::wstring Text() const { return std::wstring(mSerializer.GetCollectedText()); }
};

// A fresh engine per test, indented.
class VEngineTest : public ::testing::Test {
protected:
    void SetUp() override { NRoMDX30Writer::ApplyLayoutMode(2, mTokens.Layout()); }

    std::wstring Text() const { return mEngine.Text(); }

    VEngine mEngine;
    VMdxMarkupTokenWriter& mTokens = mEngine.mTokenWriter;
    NOrvaneUtil::NXml::VMarkupElementWriter& mElements = mEngine.mElementWriter;
};
