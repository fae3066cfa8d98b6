#pragma once
// What the administration writer tests share: model classes that answer more
// than one choice test.
#include "support/WriterCapture.h"

#include "RoMDX40Model/MdxModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace NAdminTest {

using NTest::Written;

// A model object that is a table and a field at once.
class VTableAndField : public NMDX40::VTable, public NMDX40::VField {};

// A table that claims to be a field too, yet is none.
class VTableClaimingField : public NMDX40::VTable {
public:
    bool IsField() const override { return true; }
};

class VDateAndWeek : public NMDX40::VDate, public NMDX40::VDateWeek {};

class VDateClaimingWeek : public NMDX40::VDate {
public:
    bool IsDateWeek() const override { return true; }
};

class VValueAndRange : public NMDX40::VDepValue, public NMDX40::VDepRange {};

class VRangeClaimingValue : public NMDX40::VDepRange {
public:
    bool IsDepValue() const override { return true; }
};

// A comment and one processing instruction, to show where they are written and where not.
inline void Decorate(NMDX40::VMdxElement& element, const std::wstring& comment)
{
    element.SetComment(comment);
    element.EditProcessingInstructions().Add(L"pi", comment);
}

} // namespace NAdminTest
