#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// Its element is written in place by VSecurityLevelWriter.
class VSendKeySfWriter : public VMdxElementDataWriter {
public:
    ~VSendKeySfWriter() override;
};

} // namespace NRoMDX30Writer
