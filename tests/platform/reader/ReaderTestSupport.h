#pragma once
// Helpers for the reader's tests: fixtures, error lines and a walk over any
// model object through the schema.
#include "RoMDX40Model/VMdxReader.h"
#include "RoMDX40Model/VMdxSchema.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace NReaderTest {

std::string FixturePath(const std::string& name);

// The fixture read strictly; a failed read fails the calling test.
std::unique_ptr<NMDX40::VMdx> ReadFixture(const std::string& name);

// "line:column: message" per error.
std::vector<std::string> ErrorLines(const std::vector<NMDX40::VMdxReadError>& errors);

// Everything an object holds, one line per value, comment and processing
// instruction, with paths such as "MDX/ECU_DATA/DATA_IDENTIFIERS/DID[1]/NAME".
std::string Dump(const NMDX40::VMdxElement& element);

// Calls visit for every object and collection below (and including) element,
// with its class.
void Walk(const NMDX40::VMdxElement& element,
          const std::function<void(const NMDX40::VMdxElement&, const NMDX40::VMdxClassInfo&)>& visit);

// The UTF-8 of a wide text.
std::string Narrow(const std::wstring& text);

} // namespace NReaderTest
