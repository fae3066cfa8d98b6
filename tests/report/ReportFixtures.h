#pragma once
// Models for the downgrade report tests.
#include "RoMDX40Model/MdxModel.h"

namespace NReportTest {

// Small builders: each adds one member with its ID and returns it.
NMDX40::VDid& AddDid(NMDX40::VMdx& model, const wchar_t* pId);
NMDX40::VService& AddService(NMDX40::VMdx& model, const wchar_t* pId);
NMDX40::VRoutine& AddRoutine(NMDX40::VMdx& model, const wchar_t* pId);
// A DTC with this ID and one failure information.
NMDX40::VDtcFailureInfo& AddFailureInfo(NMDX40::VMdx& model, const wchar_t* pDtcId);

// A model with something in every area, all of which the document carries:
// comments only where the document writes them, every reference resolving
// (some to elements written later).
void BuildCleanModel(NMDX40::VMdx& model);

// A model that loses something of every kind, once.
void BuildLossyModel(NMDX40::VMdx& model);

} // namespace NReportTest
