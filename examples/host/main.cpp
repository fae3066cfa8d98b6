// A host program: builds a small ECU description in code (or reads one from
// an MDX 4.0 file), writes it as an MDX 3.0 file and checks the result.
//   host OUTPUT.xml [INPUT.mdx40.xml]
#include <RoMDX30Writer/IRoMDX30Writer.h>
#include <RoMDX40Model/MdxModel.h>
#include <RoMDX40Model/VMdxReader.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The library takes paths as wide text; arguments arrive as UTF-8 bytes. A
// byte that is no part of a UTF-8 character becomes U+FFFD.
void AppendWide(std::wstring& out, char32_t code)
{
    // Where wchar_t has 16 bits, a code past U+FFFF needs a surrogate pair: U+1F600 less 0x10000
    // is 0xF600, which gives 0xD83D and 0xDE00.
    if (sizeof(wchar_t) == 2 && code >= 0x10000) {
        code -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (code >> 10));
        out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
        return;
    }
    out += static_cast<wchar_t>(code);
}

// Decodes one character per turn. The lead byte sets the sequence length, the first payload bits
// and the smallest code that needs this length; each following byte adds six bits. For C3 A9 the
// lead leaves 3, and 3 << 6 | 0x29 is U+00E9.
std::wstring WideFromUtf8(std::string_view text)
{
    std::wstring out;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) { length = 1; code = lead; }
        else if ((lead & 0xE0) == 0xC0) { length = 2; code = lead & 0x1F; minimum = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { length = 3; code = lead & 0x0F; minimum = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { length = 4; code = lead & 0x07; minimum = 0x10000; }
        // The length stays 0 for a stray continuation byte or a lead from 0xF8 up. A sequence cut
        // off by the end of the text fails here too, before the loop could read past it.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no characters.
        if (valid && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
        AppendWide(out, valid ? code : 0xFFFD);
        // After a bad sequence only one byte is skipped, so a good character behind it survives:
        // C3 41 gives U+FFFD and then "A".
        i += valid ? length : 1;
    }
    return out;
}

// Errors in the compilers' form, as the converter prints them:
// "file:line:col: error: message", or "file: error: message" without a place.
void PrintError(const std::string& file, unsigned int nLine, unsigned int nColumn, const std::string& message)
{
    if (nLine == 0)
        std::fprintf(stderr, "%s: error: %s\n", file.c_str(), message.c_str());
    else
        std::fprintf(stderr, "%s:%u:%u: error: %s\n", file.c_str(), nLine, nColumn, message.c_str());
}

// Fills an empty model with one ECU name, one service, one DID and one trouble code, so that the
// program runs without an input file. Each Add gives a reference to the new entry, which the
// setters then complete.
void BuildModel(NMDX40::VMdx& model)
{
    model.SetVersion(L"3.0");
    model.MakeAdministration().MakeEcuNameCollection().Add().SetName(L"Door Module");

    NMDX40::VService& service = model.MakeProtocol().MakeApplicationLayer().MakeServiceCollection().Add();
    service.SetId(L"svc_read");
    service.SetSessionRefs(L"ses_default");
    service.SetName(L"ReadDataByIdentifier");
    service.SetNumber(0x22);

    NMDX40::VEcuData& ecuData = model.MakeEcuData();
    NMDX40::VDid& did = ecuData.MakeDidCollection().Add();
    did.SetId(L"did_window");
    did.SetNumber(0x4A10);
    did.SetName(L"Window position");
    NMDX40::VSubField& position = did.MakeSubField().Add();
    position.SetName(L"Position");
    // Bits 0 to 7, both included, make a field of eight bits.
    position.SetLeastSigBit(0);
    position.SetMostSigBit(7);

    NMDX40::VDiagnosticTroubleCodes& dtcs = ecuData.MakeDiagnosticTroubleCodes();
    NMDX40::VDtc& dtc = dtcs.MakeDtc().Add();
    dtc.SetNumber(0x912345);
    dtc.SetDescription(L"Window motor circuit open");
}

} // namespace

// Exit status: 0 when the document was written, 1 when the input gave no model or the write
// failed, 2 for a wrong number of arguments.
int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: host OUTPUT.xml [INPUT.mdx40.xml]\n");
        return 2;
    }
    std::unique_ptr<NMDX40::VMdx> pModel;
    if (argc == 3) {
        const std::string input = argv[2];
        NMDX40::VMdxReadResult read = NMDX40::VMdxReader().ReadFile(std::filesystem::u8path(input));
        // Errors are printed even if a model came back; only a missing model ends the program.
        for (const NMDX40::VMdxReadError& error : read.errors)
            PrintError(input, error.nLine, error.nColumn, error.message);
        if (!read.pModel) return 1;
        // The read result ends with this block, so the model has to be moved out to outlive it.
        pModel = std::move(read.pModel);
    } else {
        pModel = std::make_unique<NMDX40::VMdx>();
        BuildModel(*pModel);
    }

    const std::string path = argv[1];
    // The UTF-8 form is kept beside the wide one because the messages below print it.
    const std::wstring widePath = WideFromUtf8(path);
    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const NRoMDX30Writer::WriteResult result = pWriter->Write(*pModel, widePath.c_str(), NRoMDX30Writer::LayoutIndented);
    // Released before the result is examined, so the failure return needs no release of its own.
    // The interface's destructor is protected, which rules out a plain delete.
    DestroyRoMDX30Writer(pWriter);

    // Success is 9, not zero, so the result must be compared with the enumerator; a file that
    // cannot be opened is reported as "result 10".
    if (result != NRoMDX30Writer::DocumentWritten) {
        PrintError(path, 0, 0, "the document was not written (result " + std::to_string(static_cast<int>(result)) + ")");
        return 1;
    }
    std::printf("%s written\n", path.c_str());
    return 0;
}
