/*
 * Checks the text and log of the security data body writer and, for one case, of the false access
 * data writer on its own. The fixed bytes cases place one entry in an otherwise empty model and
 * write the whole body, so they also pass through the body writer's own decisions. They cover
 * which attributes appear, how bytes are formatted and when an encrypted block replaces them. The
 * full model is compared with a golden file.
 */
#include "support/WriterCapture.h"

#include "writers/ecudata/VFalseAccessDataWriter.h"
#include "writers/ecudata/VSecurityDataWriter.h"

#include <functional>
#include <string>
#include <vector>

using namespace NRoMDX30Writer;
using namespace NTest;

namespace {

// An unchecked cast, so that cases can also pass invalid values: 0 is YES and 2 is NOT_APPLICABLE,
// while 3 is rejected with a log line.
NMDX40::VConstraintYesNo YesNo(unsigned int value) { return static_cast<NMDX40::VConstraintYesNo>(value); }

// The body only: the ECU data writer writes the security data element's tags.
VWriterOutput WriteBody(const NMDX40::VSecurityData& data)
{
    return Capture([&data] { VSecurityDataWriter().WriteBody(data); });
}

// The model holds just this one entry and fixed bytes have no common wrapper, so the returned text
// is that of a single FIXED_BYTES element.
VWriterOutput WriteFixedBytes(const std::function<void(NMDX40::VFixedBytes&)>& build)
{
    NMDX40::VSecurityData data;
    build(data.MakeFixedBytes().Add());
    return WriteBody(data);
}

// MakeFixedBytes exists on two levels: on the security data it gives the collection of entries, on
// an entry the collection of its bytes. Repeated calls add to the same collection, so the values
// keep their order. They aren't limited to eight bits.
void AddBytes(NMDX40::VFixedBytes& fixedBytes, std::initializer_list<unsigned int> values)
{
    for (unsigned int value : values) fixedBytes.MakeFixedBytes().Add().SetValue(value);
}

TEST(EcuDataSecurityDataWriter, FullSecurityData)
{
    NMDX40::VSecurityData data;
    data.SetComment(L"not written");
    data.EditProcessingInstructions().Add(L"security", L"not written");

    NMDX40::VFixedBytesCollection& fixed = data.MakeFixedBytes();
    fixed.SetComment(L"no wrapper, not written");
    // The two entries show the two forms side by side: this one lists single bytes, the next one
    // carries an encrypted block.
    NMDX40::VFixedBytes& plain = fixed.Add();
    plain.SetId(L"FB_1");
    plain.SetSecurityRefs(L"SEC_1 SEC_3");
    plain.SetEncrypted(YesNo(1));
    plain.SetDidRef(L"DID_F1A0");
    plain.SetComment(L"not written");
    plain.EditProcessingInstructions().Add(L"pi", L"not written");
    AddBytes(plain, {1, 171, 255, 300});
    NMDX40::VFixedBytes& encrypted = fixed.Add();
    encrypted.SetSecurityRefs(L"SEC_5");
    encrypted.SetEncrypted(YesNo(0));
    encrypted.SetEncryptionAlg(L"AES-128");
    encrypted.SetEncryptedBytes(L"9F3C 01AB");

    NMDX40::VFalseAccessDataCollection& falseAccess = data.MakeFalseAccessData();
    NMDX40::VFalseAccessData& level1 = falseAccess.Add();
    level1.SetId(L"FA_1");
    level1.SetSecurityRefs(L"SEC_1");
    level1.SetComment(L"after the third attempt");
    level1.EditProcessingInstructions().Add(L"review", L"done");
    level1.SetFalseAccessAttempts(L"3");
    level1.SetFalseAccessDelay(L"10 s");
    // Attempts and delay stay unset here; the writer still produces both elements, empty.
    falseAccess.Add().SetSecurityRefs(L"SEC_3");

    const VWriterOutput out = WriteBody(data);
    NTest::ExpectGolden(out.text, "writers/ecudata/security_data_body_full.xml");
    EXPECT_TRUE(out.log.empty());
}

// Three models with nothing to write: no parts, a fixed bytes part without entries, and parts that
// were cleared.
TEST(EcuDataSecurityDataWriter, BodyParts)
{
    NMDX40::VSecurityData none;
    EXPECT_EQ(WriteBody(none).text, "");

    NMDX40::VSecurityData emptyFixed;
    emptyFixed.MakeFixedBytes();
    EXPECT_EQ(WriteBody(emptyFixed).text, "");

    // Each part needs its Has test.
    NMDX40::VSecurityData cleared;
    // Both parts get an entry before they are cleared, so any output here would mean that the
    // writer ignored their cleared state.
    AddBytes(cleared.MakeFixedBytes().Add(), {1});
    cleared.ClearFixedBytes();
    cleared.MakeFalseAccessData().Add();
    cleared.ClearFalseAccessData();
    EXPECT_EQ(WriteBody(cleared).text, "");
}

// Attributes appear only when set, except SECURITY_REFS, which is written even if empty. An entry
// without block or bytes closes itself.
TEST(EcuDataSecurityDataWriter, FixedBytesForms)
{
    struct VCase {
        const char* pWhat;
        std::function<void(NMDX40::VFixedBytes&)> build;
        const char* pExpected;
        std::vector<std::string> log;
    };
    // Bytes are hexadecimal with at least two digits: 1 becomes 0x01, 171 is 10 * 16 + 11 and
    // becomes 0xAB, and 300 is 256 + 2 * 16 + 12 and becomes 0x12C, neither cut to a byte nor
    // rejected.
    const std::vector<VCase> cases = {
        {"neither block nor bytes: an empty element with all its attributes",
         [](NMDX40::VFixedBytes& f) {
             f.SetId(L"F");
             f.SetSecurityRefs(L"S");
             f.SetEncrypted(YesNo(2));
             // An empty algorithm still counts as set, so the attribute is written with an empty
             // value.
             f.SetEncryptionAlg(L"");
             f.SetDidRef(L"D");
         },
         "<FIXED_BYTES ID='F' SECURITY_REFS='S' ENCRYPTED='NOT_APPLICABLE' ENCRYPTION_ALG='' DID_REF='D'/>\n", {}},
        {"nothing set: SECURITY_REFS is still written", [](NMDX40::VFixedBytes&) {},
         "<FIXED_BYTES SECURITY_REFS=''/>\n", {}},
        {"bytes in order, two digits at least",
         [](NMDX40::VFixedBytes& f) { AddBytes(f, {1, 171, 255, 0, 300}); },
         "<FIXED_BYTES SECURITY_REFS=''>\n"
         "  <FIXED_BYTE>0x01</FIXED_BYTE>\n"
         "  <FIXED_BYTE>0xAB</FIXED_BYTE>\n"
         "  <FIXED_BYTE>0xFF</FIXED_BYTE>\n"
         "  <FIXED_BYTE>0x00</FIXED_BYTE>\n"
         "  <FIXED_BYTE>0x12C</FIXED_BYTE>\n"
         "</FIXED_BYTES>\n",
         {}},
        {"an encrypted block and bytes: only the block",
         [](NMDX40::VFixedBytes& f) {
             // The block wins although bytes are present and ENCRYPTED was never set, so the
             // choice depends on the block alone and not on that attribute.
             f.SetEncryptedBytes(L"A1B2");
             AddBytes(f, {1, 2});
         },
         "<FIXED_BYTES SECURITY_REFS=''>\n"
         "  <ENCRYPTED_BYTES>A1B2</ENCRYPTED_BYTES>\n"
         "</FIXED_BYTES>\n",
         {}},
        {"an empty encrypted block is still content",
         [](NMDX40::VFixedBytes& f) { f.SetEncryptedBytes(L""); },
         "<FIXED_BYTES SECURITY_REFS=''>\n"
         "  <ENCRYPTED_BYTES></ENCRYPTED_BYTES>\n"
         "</FIXED_BYTES>\n",
         {}},
        {"ENCRYPTED 3: logged and left out, the later attributes follow",
         [](NMDX40::VFixedBytes& f) {
             f.SetSecurityRefs(L"S");
             // Only this attribute is lost; the algorithm, the reference and the bytes set below
             // must still be written after the log line.
             f.SetEncrypted(YesNo(3));
             f.SetEncryptionAlg(L"XOR");
             f.SetDidRef(L"D");
             AddBytes(f, {0x5A});
         },
         "<FIXED_BYTES SECURITY_REFS='S' ENCRYPTION_ALG='XOR' DID_REF='D'>\n"
         "  <FIXED_BYTE>0x5A</FIXED_BYTE>\n"
         "</FIXED_BYTES>\n",
         {"0: Invalid Enum Value : 'Encrypted' of type 'ConstraintYesNo'"}},
        {"ENCRYPTED YES", [](NMDX40::VFixedBytes& f) { f.SetEncrypted(YesNo(0)); },
         "<FIXED_BYTES SECURITY_REFS='' ENCRYPTED='YES'/>\n", {}},
        {"no ENCRYPTED without its Has test, even with an invalid value",
         [](NMDX40::VFixedBytes& f) {
             // The value is invalid but cleared again, and the expected log is empty: the writer
             // must test for presence before it converts the value, or it would report an error
             // for an unset attribute.
             f.SetEncrypted(YesNo(7));
             f.ClearEncrypted();
         },
         "<FIXED_BYTES SECURITY_REFS=''/>\n", {}},
    };
    for (const VCase& c : cases) {
        SCOPED_TRACE(c.pWhat);
        const VWriterOutput out = WriteFixedBytes(c.build);
        EXPECT_EQ(out.text, c.pExpected);
        EXPECT_EQ(out.log, c.log);
    }
}

// Nothing is set, yet the attribute and both children are expected, so this element is never
// self-closing.
TEST(EcuDataSecurityDataWriter, FalseAccessDataWithEmptyTexts)
{
    NMDX40::VFalseAccessData data;
    EXPECT_EQ(Capture([&data] { VFalseAccessDataWriter().Write(data); }).text,
              "<FALSE_ACCESS_DATA SECURITY_REFS=''>\n"
              "  <FALSE_ACCESS_ATTEMPTS></FALSE_ACCESS_ATTEMPTS>\n"
              "  <FALSE_ACCESS_DELAY></FALSE_ACCESS_DELAY>\n"
              "</FALSE_ACCESS_DATA>\n");
}

} // namespace
