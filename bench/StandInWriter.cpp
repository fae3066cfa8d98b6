/*
 * Walks an MDX model in memory, writes it as XML text and reports how long the steps take.
 * StandInWrite prepares the shared VStreamWriter instance, lets VStandInWriter collect the element
 * text in it, and then writes the declaration, the model's comment and the collected text to the
 * file as UTF-8. In the walk, each method handles one kind of model object and passes its children
 * on to the next, so the order of calls is the order of the output. Since the engine is shared by
 * the whole process, two writes must not overlap.
 */
#include "bench/StandInWriter.h"

#include "driver/LayoutStrings.h"
#include "driver/OsFileSystem.h"
#include "driver/OutputDirectory.h"
#include "textout/TextConv.h"
#include "textout/VMdxSmartSerializer.h"
#include "writers/framework/VMdxElementDataWriter.h"
#include "xml/MdxEscape.h"

#include <chrono>
#include <cstring>
#include <string>

namespace NBench {

namespace {

using namespace NMDX40;
using namespace NRoMDX30Writer;

// The number of values comes from the enum's own information, so the calls below stay right when a
// value is added. It is passed with the enum value, the function that gives its text and the
// message for an invalid value.
template <class Enum>
std::uint32_t BoundOf()
{
    return EnumInfoOf<Enum>().nCount;
}

const VEnumMapper& Mapper() { return VEnumMapper::Instance(); }

// Write is the only way in; the private methods follow the nesting of the model. The class has no
// fields of its own, and its output goes to the shared engine. An element usually takes two
// callbacks, the first for attributes and the second for content, because attributes must be
// complete before the start tag closes. Members written without a Has test are treated as
// mandatory, the others are left out when absent.
class VStandInWriter : public VMdxElementDataWriter {
public:
    // The root carries the model's own version but a fixed schema name. Sections come in the order
    // administration, protocol, ECU data, notes. The line break after each is written even when
    // the section is absent, so the root always gets four of them.
    void Write(const VMdx& root) const
    {
        WriteCommonElement(
            root,
            [&] {
                WriteAttribute(L"VERSION", root.GetVersion());
                WriteAttribute(L"xmlns:xsi", L"http://www.w3.org/2001/XMLSchema-instance");
                WriteAttribute(L"xmlns:xlink", L"http://www.w3.org/1999/xlink");
                WriteAttribute(L"xsi:noNamespaceSchemaLocation", L"MDX-003.xsd");
            },
            [&] {
                if (root.HasAdministration()) Administration(root.GetAdministration());
                BlankLine();
                if (root.HasProtocol()) Protocol(root.GetProtocol());
                BlankLine();
                if (root.HasEcuData()) EcuData(root.GetEcuData());
                BlankLine();
                if (root.HasNoteCollection())
                    WriteWrapper(L"NOTES", root.NoteCollection(), [&](const VNote& note) { Note(note); });
                BlankLine();
            });
    }

private:
    // Goes straight to the serializer, past the element writers, and reads LineBreak at each call,
    // so the value in force at that moment is used.
    static void BlankLine() { VStreamWriter::Instance().Serializer().WriteString(LineBreak.c_str()); }

    // C++ evaluates the arguments before the call, so the getter passed as pText runs even when
    // has is false. This is therefore fit only for getters that may be called on an absent member;
    // objects and numbers are guarded by an if at the call instead.
    static void OptionalText(const wchar_t* pName, bool has, const wchar_t* pText)
    {
        if (has) WriteTextChild(pName, pText);
    }

    // ECU names and short names are repeated elements without a wrapper, each with its tag taken
    // from the object by TagOf. The documents follow inside one wrapper, which is requested even
    // when the collection is empty.
    void Administration(const VAdministration& administration) const
    {
        WriteCommonElement(administration, NoAttributes, [&] {
            for (const VEcuName& name : administration.GetEcuNameCollection())
                WriteObjectTextElement(TagOf(name), NoAttributes, name.GetName());
            for (const VShortName& name : administration.GetShortNameCollection())
                WriteObjectTextElement(TagOf(name), NoAttributes, name.GetName());
            WriteWrapper(L"SPECIFICATION_DOCUMENTS", administration.DocumentCollection(), [&](const VDocument& document) {
                WriteCommonElement(
                    document, [&] { if (document.HasId()) WriteAttribute(L"ID", document.GetId()); },
                    [&] {
                        WriteTextChild(L"NAME", document.GetName());
                        WriteTextChild(L"PUBLISHER", document.GetPublisher());
                        OptionalText(L"VERSION", document.HasVersion(), document.GetVersion());
                    });
            });
        });
    }

    // The links come first, directly under the protocol element and without a wrapper, then the
    // application layer if there is one. A link's ID and its fields up to the physical address are
    // mandatory; only the response address may be absent.
    void Protocol(const VProtocol& protocol) const
    {
        WriteCommonElement(protocol, NoAttributes, [&] {
            for (const VPhysicalAndLinkLayer& link : protocol.PhysicalAndLinkLayer()) {
                WriteCommonElement(link, [&] { WriteAttribute(L"ID", link.GetId()); }, [&] {
                    WriteTextChild(L"NAME", link.GetName());
                    // The pattern for all enum children: element name, value, number of values, a
                    // function from value to text, and the message for a value that has no text.
                    // The message names the member and its type, so keep it in step when copying
                    // such a call.
                    WriteEnumChild(L"CIRCUITRY", link.GetCircuitry(), BoundOf<VCircuitry>(),
                                   [](VCircuitry v) { return Mapper().GetCircuitryStr(v); },
                                   L"Invalid Enum Value : 'm_Circuitry' of type 'Circuitry'");
                    WriteTextChild(L"DATA_RATE", link.GetDataRate());
                    WriteTextChild(L"ADDRESS_SIZE", link.GetAddressSize());
                    WriteTextChild(L"PHYSICAL_ADDRESS", link.GetPhysicalAddress());
                    OptionalText(L"RESPONSE_ADDRESS", link.HasResponseAddress(), link.GetResponseAddress());
                });
            }
            if (protocol.HasApplicationLayer()) ApplicationLayer(protocol.GetApplicationLayer());
        });
    }

    // Response codes, sessions and security levels are written before the services, whose
    // attributes refer to sessions and levels by ID. The references are copied as the model holds
    // them; nothing here checks that the ID they name is defined.
    void ApplicationLayer(const VApplicationLayer& application) const
    {
        WriteCommonElement(application, NoAttributes, [&] {
            WriteWrapper(L"NEGATIVE_RESPONSE_CODES_SUPPORTED", application.NegativeResponseCodeCollection(),
                         [&](const VNegativeResponseCode& code) {
                             WriteCommonElement(code, [&] { WriteAttribute(L"ID", code.GetId()); }, [&] {
                                 WriteTextChild(L"NAME", code.GetName());
                                 WriteHex2Child(L"NUMBER", code.GetNumber());
                                 OptionalText(L"DESCRIPTION", code.HasDescription(), code.GetDescription());
                             });
                         });
            WriteWrapper(L"SESSIONS_SUPPORTED", application.SessionCollection(), [&](const VSession& session) {
                WriteCommonElement(session, [&] { WriteAttribute(L"ID", session.GetId()); }, [&] {
                    WriteTextChild(L"NAME", session.GetName());
                    WriteHex2Child(L"NUMBER", session.GetNumber());
                    OptionalText(L"DESCRIPTION", session.HasDescription(), session.GetDescription());
                });
            });
            WriteWrapper(L"SECURITY_LEVELS_SUPPORTED", application.SecurityLevelCollection(),
                         [&](const VSecurityLevel& level) {
                             WriteCommonElement(level, [&] { WriteAttribute(L"ID", level.GetId()); }, [&] {
                                 WriteTextChild(L"NAME", level.GetName());
                                 // The seed reference is an element with an attribute and no text.
                                 // It stands between the name and the description, so it cannot be
                                 // moved after the optional texts without changing the order of
                                 // the output.
                                 if (level.HasRequestSeedSf()) {
                                     const VRequestSeedSf& seed = level.GetRequestSeedSf();
                                     WriteAttributeOnlyElement(TagOf(seed),
                                                               [&] { WriteAttribute(L"SEED_REF", seed.GetSeedRef()); });
                                 }
                                 OptionalText(L"DESCRIPTION", level.HasDescription(), level.GetDescription());
                             });
                         });
            WriteWrapper(L"SERVICES_SUPPORTED", application.ServiceCollection(),
                         [&](const VService& service) { Service(service); });
        });
    }

    // Serves both addressing elements of a service, which are different types with the same kind
    // of yes/no value. The tag comes from the object, so the same body writes two different
    // elements. It uses no writer state and is therefore static.
    template <class Supported>
    static void YesNoElement(const Supported& supported)
    {
        WriteEnumObjectTextElement(
            TagOf(supported), NoAttributes, supported.GetBaseMember(), BoundOf<VConstraintYesNo>(),
            [](VConstraintYesNo v) { return Mapper().GetConstraintYesNoStr(v); },
            L"Invalid Enum Value : 'm_BaseMember' of type 'ConstraintYesNo'");
    }

    // Writes the references to sessions and security levels as attributes and the rest as
    // children. The session references are mandatory, the security references are not: a service
    // open at every level has no such attribute rather than an empty one.
    void Service(const VService& service) const
    {
        WriteCommonElement(
            service,
            [&] {
                WriteAttribute(L"ID", service.GetId());
                WriteAttribute(L"SESSION_REFS", service.GetSessionRefs());
                if (service.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", service.GetSecurityRefs());
            },
            [&] {
                WriteTextChild(L"NAME", service.GetName());
                WriteHex2Child(L"NUMBER", service.GetNumber());
                OptionalText(L"DESCRIPTION", service.HasDescription(), service.GetDescription());
                if (service.HasPhysicalAddressingSupported()) YesNoElement(service.GetPhysicalAddressingSupported());
                if (service.HasFunctionalAddressingSupported()) YesNoElement(service.GetFunctionalAddressingSupported());
                // Two tests apply to sub-functions: the outer one decides about the enclosing
                // element, the ones inside about each part of a parameter. Only the ID of a
                // parameter is required.
                if (service.HasSubfunctionsSupported()) {
                    const VSubfunctionsSupported& subfunctions = service.GetSubfunctionsSupported();
                    WriteCommonElement(subfunctions, NoAttributes, [&] {
                        for (const VSubfunctionParameter& parameter : subfunctions.SubfunctionParameter()) {
                            WriteCommonElement(parameter, [&] { WriteAttribute(L"ID", parameter.GetId()); }, [&] {
                                OptionalText(L"NAME", parameter.HasName(), parameter.GetName());
                                // The number is guarded here and not through an optional helper,
                                // so the getter is not called when there is no number. A number of
                                // 0 that is present is still written.
                                if (parameter.HasNumber()) WriteHex2Child(L"NUMBER", parameter.GetNumber());
                                OptionalText(L"DESCRIPTION", parameter.HasDescription(), parameter.GetDescription());
                            });
                        }
                    });
                }
                // This loop and the three after it each handle one type of service-specific
                // parameters. They need no Has test, because an empty collection simply runs no
                // iteration. Their order is fixed in the output and does not depend on the service
                // number, which is not looked at here.
                for (const VService22SpecificParameters& parameters : service.Service22SpecificParametersCollection())
                    WriteCommonElement(parameters, NoAttributes, [&] {
                        WriteTextChild(L"MAX_ELEMENTS_IN_REQUEST", parameters.GetMaxElementsInRequest());
                    });
                for (const VService2fSpecificParameters& parameters : service.Service2fSpecificParametersCollection())
                    WriteCommonElement(parameters, NoAttributes, [&] {
                        for (const VIoControlParameter& io : parameters.IoControlParameter())
                            WriteCommonElement(io, [&] { WriteAttribute(L"ID", io.GetId()); }, [&] {
                                WriteTextChild(L"NAME", io.GetName());
                                WriteHex2Child(L"NUMBER", io.GetNumber());
                                OptionalText(L"DESCRIPTION", io.HasDescription(), io.GetDescription());
                            });
                    });
                for (const VService14SpecificParameters& parameters : service.Service14SpecificParametersCollection())
                    WriteCommonElement(parameters, NoAttributes, [&] {
                        // Each group becomes an element of its own, side by side under the
                        // parameters element. The text pointer is used only within the iteration,
                        // while the string it belongs to is alive.
                        for (const std::wstring& group : parameters.GroupOfDtcSupported())
                            WriteTextChild(L"GROUP_OF_DTC_SUPPORTED", group.c_str());
                    });
                for (const VService34SpecificParameters& parameters : service.Service34SpecificParametersCollection())
                    WriteCommonElement(parameters, NoAttributes, [&] {
                        // The formats have a wrapper of their own, while the two length values
                        // stand beside it as plain children of the parameters element.
                        WriteWrapper(L"DATA_FORMAT_IDENTIFIERS_SUPPORTED", parameters.DataFormatIdentifierCollection(),
                                     [&](const VDataFormatIdentifier& format) {
                                         WriteCommonElement(format, NoAttributes, [&] {
                                             WriteTextChild(L"NAME", format.GetName());
                                             WriteHex2Child(L"NUMBER", format.GetNumber());
                                         });
                                     });
                        WriteTextChild(L"MEMORY_ADDRESS_PARAMETER_LENGTH", parameters.GetMemoryAddressParameterLength());
                        WriteTextChild(L"MEMORY_SIZE_PARAMETER_LENGTH", parameters.GetMemorySizeParameterLength());
                    });
                if (service.HasNrcCollection())
                    WriteWrapper(L"NEGATIVE_RESPONSE_CODES", service.NrcCollection(), [&](const VNrc& nrc) {
                        // The code is named twice: the attribute holds the reference and the
                        // element's text holds the base value. Both come from the model, and their
                        // agreement is not checked.
                        WriteObjectTextElement(TagOf(nrc), [&] { WriteAttribute(L"NRC_REF", nrc.GetNrcRef()); },
                                               nrc.GetBaseMember());
                    });
                if (service.HasImplementationStatus()) Status(service.GetImplementationStatus());
            });
    }

    // Works for any type with a year, month and day, so Status and Note share it. The month is an
    // enum and is written by its text from the mapper, not as a number, whereas year and day are
    // passed on as the model gives them.
    template <class Date>
    void DateElement(const Date& date) const
    {
        WriteCommonElement(date, NoAttributes, [&] {
            WriteTextChild(L"YEAR", date.GetYear());
            WriteEnumChild(L"MONTH", date.GetMonth(), BoundOf<VMonth>(), [](VMonth v) { return Mapper().GetMonthStr(v); },
                           L"Invalid Enum Value : 'm_Month' of type 'Month'");
            WriteTextChild(L"DAY", date.GetDay());
        });
    }

    // Shared by services, DIDs, routines and failure information, each of which calls it last
    // among its children. Every part is optional, so a status with nothing set still leads to a
    // request for its element, with no content.
    void Status(const VImplementationStatus& status) const
    {
        WriteCommonElement(status, NoAttributes, [&] {
            OptionalText(L"MILESTONE", status.HasMilestone(), status.GetMilestone());
            // The choice can hold something other than a date, and then nothing is written for it.
            // IsDate has to be asked before the cast, because a dynamic_cast to a reference throws
            // std::bad_cast when the type does not fit.
            if (status.HasDateDateWeekChoice() && status.GetDateDateWeekChoice().IsDate())
                DateElement(dynamic_cast<const VDate&>(status.GetDateDateWeekChoice()));
            if (status.HasSupplierTestStatus()) {
                const VSupplierTestStatus& supplier = status.GetSupplierTestStatus();
                WriteCommonElement(supplier, NoAttributes, [&] {
                    if (supplier.HasTestStatus())
                        WriteEnumChild(L"TEST_STATUS", supplier.GetTestStatus(), BoundOf<VTestStatus>(),
                                       [](VTestStatus v) { return Mapper().GetTestStatusStr(v); },
                                       L"Invalid Enum Value : 'm_TestStatus' of type 'TestStatus'");
                    OptionalText(L"TEST_SW_VERSION", supplier.HasTestSwVersion(), supplier.GetTestSwVersion());
                });
            }
        });
    }

    // DIDs, trouble codes, routines and memory areas follow in this order. The DID and routine
    // wrappers are requested without a test, even for empty collections, while the other two
    // sections depend on their Has test.
    void EcuData(const VEcuData& ecuData) const
    {
        WriteCommonElement(ecuData, NoAttributes, [&] {
            WriteWrapper(L"DATA_IDENTIFIERS", ecuData.DidCollection(), [&](const VDid& did) { Did(did); });
            if (ecuData.HasDiagnosticTroubleCodes()) Dtcs(ecuData.GetDiagnosticTroubleCodes());
            WriteWrapper(L"ROUTINE_IDENTIFIERS", ecuData.RoutineCollection(),
                         [&](const VRoutine& routine) { Routine(routine); });
            if (ecuData.HasMemoryAreaCollection())
                WriteWrapper(L"MEMORY_AREAS", ecuData.MemoryAreaCollection(),
                             [&](const VMemoryArea& area) { MemoryArea(area); });
        });
    }

    // Used for the readable and writeable parts of a DID and the readable part of a memory area.
    // They share the same three reference attributes, and the tag from TagOf tells them apart. The
    // security attribute is left out when there is no restriction to name.
    template <class Access>
    static void AccessElement(const Access& access)
    {
        WriteAttributeOnlyElement(TagOf(access), [&] {
            WriteAttribute(L"SERVICE_REFS", access.GetServiceRefs());
            WriteAttribute(L"SESSION_REFS", access.GetSessionRefs());
            if (access.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", access.GetSecurityRefs());
        });
    }

    // ID, name, number and type are mandatory. The number goes through the four-digit hex helper,
    // where services, sessions and response codes use the two-digit one. Sub-fields come after the
    // access parameters and before the status.
    void Did(const VDid& did) const
    {
        WriteCommonElement(
            did, [&] { WriteAttribute(L"ID", did.GetId()); },
            [&] {
                WriteTextChild(L"NAME", did.GetName());
                OptionalText(L"SHORTNAME", did.HasShortname(), did.GetShortname());
                WriteHex4Child(L"NUMBER", did.GetNumber());
                OptionalText(L"DESCRIPTION", did.HasDescription(), did.GetDescription());
                // A size is written only when the model has one, so a missing size stays distinct
                // from a size of 0.
                if (did.HasByteSize()) WriteUIntChild(L"BYTE_SIZE", did.GetByteSize());
                WriteEnumChild(L"DID_TYPE", did.GetDidType(), BoundOf<VDidType>(),
                               [](VDidType v) { return Mapper().GetDidTypeStr(v); },
                               L"Invalid Enum Value : 'm_DidType' of type 'DidType'");
                if (did.HasAccessParameters()) {
                    const VDidAccessParameters& access = did.GetAccessParameters();
                    WriteCommonElement(access, NoAttributes, [&] {
                        if (access.HasReadable()) AccessElement(access.GetReadable());
                        if (access.HasWriteable()) AccessElement(access.GetWriteable());
                    });
                }
                // The sub-fields are direct children of the DID, with no wrapper around them.
                // HasSubField is asked first, so the collection is not requested for a DID that
                // has none.
                if (did.HasSubField())
                    for (const VSubField& field : did.SubField()) SubField(field);
                if (did.HasImplementationStatus()) Status(did.GetImplementationStatus());
            });
    }

    // Called for DIDs, routine parameters and memory parameters, so a change here shows in all
    // three places. The bit limits are mandatory and are written as they are, lowest first; an
    // 8-bit field at the bottom would have 0 and 7. Their order and their fit into the parent's
    // byte size are not checked.
    void SubField(const VSubField& field) const
    {
        WriteCommonElement(
            field, [&] { if (field.HasId()) WriteAttribute(L"ID", field.GetId()); },
            [&] {
                OptionalText(L"NAME", field.HasName(), field.GetName());
                OptionalText(L"SHORTNAME", field.HasShortname(), field.GetShortname());
                OptionalText(L"DESCRIPTION", field.HasDescription(), field.GetDescription());
                WriteUIntChild(L"LEAST_SIG_BIT", field.GetLeastSigBit());
                WriteUIntChild(L"MOST_SIG_BIT", field.GetMostSigBit());
                if (field.HasDataDefiniton()) DataDefinition(field.GetDataDefinition());
                // These ranges belong to the sub-field and may be several, unlike the one optional
                // range in the numeric parameters of its data definition. Each pair gets an
                // element of its own, so minimum and maximum stay together.
                if (field.HasNumericRanges()) {
                    const VNumericRanges& ranges = field.GetNumericRanges();
                    WriteCommonElement(ranges, NoAttributes, [&] {
                        for (const VReadRange& range : ranges.ReadRange())
                            WriteCommonElement(range, NoAttributes, [&] {
                                WriteDoubleChild(L"MIN_READ_VALUE", range.GetMinReadValue());
                                WriteDoubleChild(L"MAX_READ_VALUE", range.GetMaxReadValue());
                            });
                    });
                }
            });
    }

    // The data type and the parameter block come from separate members and are written
    // independently, so it is up to the model that they agree. The default value comes after the
    // block because the children are written in this fixed order.
    void DataDefinition(const VDataDefinition& definition) const
    {
        WriteCommonElement(
            definition, [&] { if (definition.HasId()) WriteAttribute(L"ID", definition.GetId()); },
            [&] {
                WriteEnumChild(L"DATA_TYPE", definition.GetDataType(), BoundOf<VDataType>(),
                               [](VDataType v) { return Mapper().GetDataTypeStr(v); },
                               L"Invalid Enum Value : 'm_DataType' of type 'DataType'");
                OptionalText(L"DESCRIPTION", definition.HasDescription(), definition.GetDescription());
                if (definition.HasParameterTypeChoice()) ParameterType(definition.GetParameterTypeChoice());
                OptionalText(L"DEFAULT_VALUE", definition.HasDefaultValue(), definition.GetDefaultValue());
            });
    }

    // Text and BCD parameters differ only in the name and source of the fill value, so the caller
    // passes both. The tag of the enclosing element comes from the parameters object, and the
    // justification is written before the fill value.
    template <class Parameters>
    void FillParameters(const Parameters& parameters, const wchar_t* pFillName, const wchar_t* pFill) const
    {
        WriteCommonElement(parameters, NoAttributes, [&] {
            WriteEnumChild(L"JUSTIFICATION", parameters.GetJustification(), BoundOf<VJustification>(),
                           [](VJustification v) { return Mapper().GetJustificationStr(v); },
                           L"Invalid Enum Value : 'm_Justification' of type 'Justification'");
            WriteTextChild(pFillName, pFill);
        });
    }

    // The choice is an interface behind which one of several parameter types stands. The Is tests
    // pick the type before the cast, which would throw on a wrong one. At most one branch runs,
    // and a kind that none of the tests accepts writes nothing. A new parameter type needs a
    // branch here to appear in the output.
    void ParameterType(const IParameterTypeChoice& choice) const
    {
        if (choice.IsNumericParameters()) {
            const auto& numeric = dynamic_cast<const VNumericParameters&>(choice);
            WriteCommonElement(numeric, NoAttributes, [&] {
                if (numeric.HasResolution()) {
                    const VResolution& resolution = numeric.GetResolution();
                    // The resolution stays a fraction of two integers. A step of 1/3 is written as
                    // numerator 1 and denominator 3 and so stays exact, which a decimal number
                    // could not do. These attributes go to the token writer directly because they
                    // are integers, not text.
                    WriteAttributeOnlyElement(TagOf(resolution), [&] {
                        TokenWriter().WriteIntAttribute(L"numerator", resolution.GetNumerator());
                        TokenWriter().WriteIntAttribute(L"denominator", resolution.GetDenominator());
                    });
                }
                WriteDoubleChild(L"OFFSET", numeric.GetOffset());
                WriteTextChild(L"UNITS", numeric.GetUnits());
                // One test covers both ends, so the low and high limits appear together or not at
                // all.
                if (numeric.HasRange()) {
                    WriteDoubleChild(L"RANGE_LOW", numeric.GetRangeLow());
                    WriteDoubleChild(L"RANGE_HIGH", numeric.GetRangeHigh());
                }
            });
        } else if (choice.IsEnumeratedParameters()) {
            // Here the collection itself is the chosen parameter type, so the cast gives something
            // to iterate over. The element name is passed as text to the wrapper, while the other
            // branches take it from their object.
            const auto& members = dynamic_cast<const VEnumMemberCollection&>(choice);
            WriteWrapper(L"ENUMERATED_PARAMETERS", members, [&](const VEnumMember& member) {
                WriteCommonElement(member, [&] { if (member.HasId()) WriteAttribute(L"ID", member.GetId()); }, [&] {
                    WriteTextChild(L"ENUM_VALUE", member.GetEnumValue());
                    OptionalText(L"DESCRIPTION", member.HasDescription(), member.GetDescription());
                });
            });
        } else if (choice.IsAsciiParameters()) {
            const auto& ascii = dynamic_cast<const VAsciiParameters&>(choice);
            FillParameters(ascii, L"ASCII_FILL_VALUE", ascii.GetAsciiFillValue());
        } else if (choice.IsBcdParameters()) {
            const auto& bcd = dynamic_cast<const VBcdParameters&>(choice);
            FillParameters(bcd, L"BCD_FILL_VALUE", bcd.GetBcdFillValue());
        }
    }

    // Writes the parameters only; the request or response element around them must already be
    // opened by the caller. An empty collection leaves that element without children. The byte
    // size is mandatory, in contrast to a DID, where it may be absent.
    void RoutineParameters(const VRoutineParamCollection& parameters) const
    {
        for (const VRoutineParam& parameter : parameters) {
            WriteCommonElement(parameter, [&] { if (parameter.HasId()) WriteAttribute(L"ID", parameter.GetId()); }, [&] {
                OptionalText(L"NAME", parameter.HasName(), parameter.GetName());
                OptionalText(L"DESCRIPTION", parameter.HasDescription(), parameter.GetDescription());
                WriteUIntChild(L"BYTE_SIZE", parameter.GetByteSize());
                if (parameter.HasSubField())
                    for (const VSubField& field : parameter.SubField()) SubField(field);
            });
        }
    }

    // Session references, run time and the restart flag are mandatory, while security references
    // and entry conditions may be absent. Like a DID, a routine has a four-digit hex number, and
    // its status comes last.
    void Routine(const VRoutine& routine) const
    {
        WriteCommonElement(
            routine,
            [&] {
                WriteAttribute(L"ID", routine.GetId());
                WriteAttribute(L"SESSION_REFS", routine.GetSessionRefs());
                if (routine.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", routine.GetSecurityRefs());
            },
            [&] {
                WriteTextChild(L"NAME", routine.GetName());
                WriteHex4Child(L"NUMBER", routine.GetNumber());
                OptionalText(L"DESCRIPTION", routine.HasDescription(), routine.GetDescription());
                WriteTextChild(L"MAX_ROUTINE_RUN_TIME", routine.GetMaxRoutineRunTime());
                WriteEnumChild(L"RESTART_WHILE_RUNNING", routine.GetRestartWhileRunning(), BoundOf<VConstraintYesNo>(),
                               [](VConstraintYesNo v) { return Mapper().GetConstraintYesNoStr(v); },
                               L"Invalid Enum Value : 'm_RestartWhileRunning' of type 'ConstraintYesNo'");
                OptionalText(L"ENTRY_CONDITIONS", routine.HasEntryConditions(), routine.GetEntryConditions());
                // Three levels nest here: the start parameters, the request or response inside
                // them, and the single parameters. Each of the two outer levels has its own test,
                // so a routine with only a response gets no request element.
                if (routine.HasRoutineStartParameters()) {
                    const VRoutineStartParameters& start = routine.GetRoutineStartParameters();
                    WriteCommonElement(start, NoAttributes, [&] {
                        if (start.HasRoutineRequestParameters()) {
                            const VRoutineRequestParameters& request = start.RoutineRequestParameters();
                            WriteCommonElement(request, NoAttributes, [&] { RoutineParameters(request.RoutineParam()); });
                        }
                        if (start.HasRoutineResponseParameters()) {
                            const VRoutineResponseParameters& response = start.RoutineResponseParameters();
                            WriteCommonElement(response, NoAttributes, [&] { RoutineParameters(response.RoutineParam()); });
                        }
                    });
                }
                if (routine.HasResultsInvalidationConditions()) {
                    const VResultsInvalidationConditions& invalidation = routine.GetResultsInvalidationConditions();
                    // Both the attribute and the text of this element come from the same object,
                    // so they cannot be split over two optional parts: the element is there with
                    // both or not at all.
                    WriteObjectTextElement(TagOf(invalidation),
                                           [&] { WriteAttribute(L"CONDITION", invalidation.GetCondition()); },
                                           invalidation.GetBaseMember());
                }
                if (routine.HasImplementationStatus()) Status(routine.GetImplementationStatus());
            });
    }

    // The start address and size are mandatory, the name is not. Access parameters and memory
    // parameters are tested separately, so an area can have either without the other. Each memory
    // parameter gives its place by a byte offset and a size, and nothing here checks that it ends
    // inside the area.
    void MemoryArea(const VMemoryArea& area) const
    {
        WriteCommonElement(
            area, [&] { WriteAttribute(L"ID", area.GetId()); },
            [&] {
                OptionalText(L"NAME", area.HasName(), area.GetName());
                OptionalText(L"DESCRIPTION", area.HasDescription(), area.GetDescription());
                // The address is formatted first and passed as text, where a DID's number goes to
                // a helper that does both; the element name is the only thing the text helper
                // adds.
                WriteTextChild(L"START_ADDRESS", FormatHex4(area.GetStartAddress()));
                WriteUIntChild(L"BYTE_SIZE", area.GetByteSize());
                if (area.HasAccessParameters()) {
                    const VMemoryAccessParameters& access = area.GetAccessParameters();
                    WriteCommonElement(access, NoAttributes, [&] {
                        if (access.HasReadable()) AccessElement(access.GetReadable());
                    });
                }
                if (area.HasMemoryParam())
                    for (const VMemoryParam& parameter : area.MemoryParam())
                        WriteCommonElement(parameter, [&] { if (parameter.HasId()) WriteAttribute(L"ID", parameter.GetId()); }, [&] {
                            OptionalText(L"NAME", parameter.HasName(), parameter.GetName());
                            WriteUIntChild(L"BYTE_OFFSET", parameter.GetByteOffset());
                            WriteUIntChild(L"BYTE_SIZE", parameter.GetByteSize());
                            if (parameter.HasMemoryArchitecture())
                                WriteEnumChild(L"MEMORY_ARCHITECTURE", parameter.GetMemoryArchitecture(),
                                               BoundOf<VConstraintEndian>(),
                                               [](VConstraintEndian v) { return Mapper().GetConstraintEndianStr(v); },
                                               L"Invalid Enum Value : 'm_MemoryArchitecture' of type 'ConstraintEndian'");
                            // No test is needed here: a parameter without sub-fields runs no
                            // iteration. This loop is inside the parameter's callback, so the
                            // fields end up within that parameter and not beside it.
                            for (const VSubField& field : parameter.SubField()) SubField(field);
                        });
            });
    }

    // The supported status bits and failure types come before the trouble codes, so the lists are
    // complete when the single codes follow. A failure type must have an ID, while a status bit
    // may lack one. The codes themselves are direct children, without a wrapper.
    void Dtcs(const VDiagnosticTroubleCodes& dtcs) const
    {
        WriteCommonElement(dtcs, NoAttributes, [&] {
            WriteWrapper(L"DTC_STATUS_BITS_SUPPORTED", dtcs.DtcStatusBitCollection(), [&](const VDtcStatusBit& bit) {
                WriteCommonElement(bit, [&] { if (bit.HasId()) WriteAttribute(L"ID", bit.GetId()); }, [&] {
                    WriteTextChild(L"NAME", bit.GetName());
                    WriteUIntChild(L"NUMBER", bit.GetNumber());
                    OptionalText(L"DESCRIPTION", bit.HasDescription(), bit.GetDescription());
                });
            });
            WriteWrapper(L"DTC_FAILURE_TYPES_SUPPORTED", dtcs.DtcFailureTypeCollection(), [&](const VDtcFailureType& type) {
                WriteCommonElement(type, [&] { WriteAttribute(L"ID", type.GetId()); }, [&] {
                    WriteHex2Child(L"NUMBER", type.GetNumber());
                    WriteTextChild(L"DESCRIPTION", type.GetDescription());
                });
            });
            if (dtcs.HasDtc())
                for (const VDtc& dtc : dtcs.Dtc()) Dtc(dtc);
        });
    }

    // A code has its number and description once, and all further detail is in its failure
    // information entries, of which there may be several. Without entries the element ends after
    // the description.
    void Dtc(const VDtc& dtc) const
    {
        WriteCommonElement(
            dtc, [&] { if (dtc.HasId()) WriteAttribute(L"ID", dtc.GetId()); },
            [&] {
                WriteTextChild(L"NUMBER", FormatHex4(dtc.GetNumber()));
                WriteTextChild(L"DESCRIPTION", dtc.GetDescription());
                for (const VDtcFailureInfo& info : dtc.DtcFailureInfo()) FailureInfo(info);
            });
    }

    // The monitoring flag is mandatory and is written even when there are no continuous
    // parameters. The two are independent here, so a yes does not force the parameter element and
    // a no does not suppress it. Causes and status follow after them.
    void FailureInfo(const VDtcFailureInfo& info) const
    {
        WriteCommonElement(
            info, [&] { if (info.HasId()) WriteAttribute(L"ID", info.GetId()); },
            [&] {
                OptionalText(L"DESCRIPTION", info.HasDescription(), info.GetDescription());
                if (info.HasDtcFtb()) {
                    const VDtcFtb& ftb = info.GetDtcFtb();
                    WriteAttributeOnlyElement(TagOf(ftb), [&] { WriteAttribute(L"FAILURE_REF", ftb.GetFailureRef()); });
                }
                WriteEnumChild(L"DTC_CONTINUOUS_MONITORING_SUPPORTED", info.GetDtcContinuousMonitoringSupported(),
                               BoundOf<VConstraintYesNo>(),
                               [](VConstraintYesNo v) { return Mapper().GetConstraintYesNoStr(v); },
                               L"Invalid Enum Value : 'm_DtcContinuousMonitoringSupported' of type 'ConstraintYesNo'");
                if (info.HasDtcContinuousParameters()) Continuous(info.GetDtcContinuousParameters());
                // Each cause needs a description, while the test and the repair are optional on
                // their own. The causes sit in a wrapper that is named for the repair information
                // and not for the cause type.
                if (info.HasPossibleCauseCollection())
                    WriteWrapper(L"FAULT_REPAIR_INFORMATION", info.PossibleCauseCollection(), [&](const VPossibleCause& cause) {
                        WriteCommonElement(cause, NoAttributes, [&] {
                            WriteTextChild(L"DESCRIPTION", cause.GetDescription());
                            OptionalText(L"TEST", cause.HasTest(), cause.GetTest());
                            OptionalText(L"REPAIR", cause.HasRepair(), cause.GetRepair());
                        });
                    });
                if (info.HasImplementationStatus()) Status(info.GetImplementationStatus());
            });
    }

    // Only the test period is mandatory. The operation cycle and the aging counter are pure
    // references, written as elements with one attribute. The counter steps are text in the model
    // and are copied without conversion. Snapshots and warning indicators come last, each in its
    // own wrapper and only when the model has that collection.
    void Continuous(const VDtcContinuousParameters& continuous) const
    {
        WriteCommonElement(continuous, NoAttributes, [&] {
            OptionalText(L"DTC_MONITORING_CYCLE", continuous.HasDtcMonitoringCycle(), continuous.GetDtcMonitoringCycle());
            if (continuous.HasOperationCycle()) {
                const VOperationCycle& cycle = continuous.GetOperationCycle();
                WriteAttributeOnlyElement(TagOf(cycle), [&] { WriteAttribute(L"OP_CYCLE_REF", cycle.GetOpCycleRef()); });
            }
            if (continuous.HasTestRunCriteria()) {
                const VTestRunCriteria& criteria = continuous.GetTestRunCriteria();
                WriteObjectTextElement(TagOf(criteria), NoAttributes, criteria.GetBaseMember());
            }
            WriteTextChild(L"TEST_PERIOD", continuous.GetTestPeriod());
            if (continuous.HasAgingCounter()) {
                const VAgingCounter& aging = continuous.GetAgingCounter();
                WriteAttributeOnlyElement(TagOf(aging), [&] { WriteAttribute(L"EDR_REF", aging.GetEdrRef()); });
            }
            OptionalText(L"FDC_INC_VALUE", continuous.HasFdcIncValue(), continuous.GetFdcIncValue());
            OptionalText(L"FDC_DEC_VALUE", continuous.HasFdcDecValue(), continuous.GetFdcDecValue());
            OptionalText(L"ECU_FAULT_ACTION", continuous.HasEcuFaultAction(), continuous.GetEcuFaultAction());
            if (continuous.HasSnapshotRecordDataCollection())
                WriteWrapper(L"SNAPSHOT_PARAMETERS", continuous.SnapshotRecordDataCollection(),
                             [&](const VSnapshotRecordData& snapshot) {
                                 WriteCommonElement(
                                     snapshot,
                                     [&] {
                                         if (snapshot.HasId()) WriteAttribute(L"ID", snapshot.GetId());
                                         WriteAttribute(L"SNAPSHOT_REF", snapshot.GetSnapshotRef());
                                     },
                                     [&] {
                                         // A snapshot refers to other objects in two places: the
                                         // snapshot reference is a mandatory attribute of the
                                         // element itself, the list of DIDs an attribute of an
                                         // optional child. The sample count follows in either
                                         // case.
                                         if (snapshot.HasDidsSupportedBySnapshot()) {
                                             const VDidsSupportedBySnapshot& dids = snapshot.GetDidsSupportedBySnapshot();
                                             WriteAttributeOnlyElement(TagOf(dids), [&] { WriteAttribute(L"DID_REFS", dids.GetDidRefs()); });
                                         }
                                         WriteTextChild(L"SAMPLES_SNAPSHOT_DATA_PER_RECORD",
                                                        snapshot.GetSamplesSnapshotDataPerRecord());
                                     });
                             });
            if (continuous.HasWarningIndicatorCollection())
                WriteWrapper(L"WARNING_INDICATORS_REQUESTED", continuous.WarningIndicatorCollection(),
                             [&](const VWarningIndicator& warning) {
                                 // A warning has a mandatory reference in the attribute and its
                                 // base value as the text, the same form as a service's response
                                 // code.
                                 WriteObjectTextElement(TagOf(warning), [&] { WriteAttribute(L"WARN_REF", warning.GetWarnRef()); },
                                                        warning.GetBaseMember());
                             });
        });
    }

    // Number, originator and description are mandatory; the ID, name and date may be absent. The
    // date uses the same writer as the implementation status, so its format stays the same in
    // both.
    void Note(const VNote& note) const
    {
        WriteCommonElement(
            note, [&] { if (note.HasId()) WriteAttribute(L"ID", note.GetId()); },
            [&] {
                WriteUIntChild(L"NUMBER", note.GetNumber());
                OptionalText(L"NAME", note.HasName(), note.GetName());
                if (note.HasDate()) DateElement(note.GetDate());
                WriteTextChild(L"ORIGINATOR", note.GetOriginator());
                WriteTextChild(L"DESCRIPTION", note.GetDescription());
            });
    }
};

// Writes the bytes as they are, without the terminating zero and without conversion. This suits
// the plain ASCII literals passed below, which are already UTF-8; wide text has to be converted
// first.
bool WriteBytes(NOs::VOutputFile& file, const char* pText) { return file.Write(pText, std::strlen(pText)); }

} // namespace

// Returns FileNotOpened when the file cannot be opened, FileNotWritten when a later write or the
// commit fails, and DocumentWritten otherwise. The layout has to be applied before the walk, since
// the walk produces the line breaks. pPhases may be null, and then no phase times are stored.
WriteResult StandInWrite(VMdx& model, const wchar_t* pPath, int layout, VPhases* pPhases)
{
    // The steps of VRoMDX30WriterImpl::Write, with the stand-in in place of the root writer.
    ApplyLayoutMode(layout);
    VStreamWriter& engine = VStreamWriter::Instance();
    // The engine outlives this call, so what an earlier write collected has to go before the walk
    // starts. Both resets lie outside the timed part.
    engine.Serializer().Reset();
    engine.MTWriter().Reset();
    const std::wstring comment = model.GetComment();
    model.ClearComment();

    const auto start = std::chrono::steady_clock::now();
    VStandInWriter().Write(model);
    const auto walked = std::chrono::steady_clock::now();

    // The walk has finished in memory before the file is touched, so an exception from it leaves
    // an existing file at pPath as it was. The directory is prepared first because opening a file
    // does not create it.
    EnsureOutputDirectory(pPath);
    NOs::VOutputFile file;
    if (!file.Open(pPath)) return FileNotOpened;
    VMdxSmartSerializer& serializer = engine.Serializer();
    // The requested encoding must match the one in the declaration written next, since the
    // declaration goes to the file separately from the collected text.
    serializer.RequestEncoding(NOrvaneUtil::NXml::EncodingUtf8);
    bool ok = WriteBytes(file, "<?xml version='1.0' encoding='UTF-8' standalone='no'?>\n\n");
    if (!comment.empty()) {
        // XML does not allow two hyphens in a row inside a comment, so the text goes through the
        // comment escaping and not the one for element text.
        const std::wstring escaped = NOrvaneUtil::NXml::NMdxEscape::CommentText(comment.c_str());
        char* pStart = nullptr;
        char* pEnd = nullptr;
        ok = WriteBytes(file, "<!-- ") && ok;
        // A conversion that yields no bytes skips the write and is not counted as an error. In
        // these lines the write stands left of the && so that it still runs after an earlier
        // failure, while ok stays false.
        if (NOrvaneUtil::NTextConv::WideToUtf8(escaped.data(), escaped.data() + escaped.size(), pStart, pEnd) > 0)
            ok = file.Write(pStart, static_cast<std::size_t>(pEnd - pStart)) && ok;
        ok = WriteBytes(file, " -->\n\n") && ok;
    }
    // The conversion alone, to split the time (WriteToStream converts again).
    const auto opened = std::chrono::steady_clock::now();
    // This extra pass exists only for the timing and its result is not used. It makes the whole
    // call longer when pPhases is given, so the total time should be taken from a call without it
    // or from the phases themselves.
    if (pPhases) {
        char* pStart = nullptr;
        char* pEnd = nullptr;
        const std::wstring_view text = serializer.GetCollectedText();
        NOrvaneUtil::NTextConv::WideToUtf8(text.data(), text.data() + text.size(), pStart, pEnd);
    }
    const auto converted = std::chrono::steady_clock::now();
    // Writes the collected body after the header bytes already in the file, so it cannot move
    // ahead of them. The commit after it is part of the measured output time.
    ok = serializer.WriteToStream(file) && ok;
    ok = file.Commit() && ok;
    const auto done = std::chrono::steady_clock::now();
    if (pPhases) {
        using VSeconds = std::chrono::duration<double>;
        pPhases->walk = VSeconds(walked - start).count();
        pPhases->convert = VSeconds(converted - opened).count();
        // WriteToStream converts and writes in one go, so the separately measured conversion is
        // taken off. If the extra pass took 0.02 s and the stream and commit together 0.05 s,
        // convert is 0.02 and output 0.03. Creating the directory, opening the file and writing
        // the header lie between two time points and belong to no phase.
        pPhases->output = VSeconds(done - converted).count() - pPhases->convert;
    }
    // The comment goes back so the same model can be written again.
    model.SetComment(comment);
    // A failure in any write or in the commit has turned ok to false by now, so one test is enough
    // for all of them.
    return ok ? DocumentWritten : FileNotWritten;
}

} // namespace NBench
