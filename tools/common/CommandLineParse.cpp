/*
 * Words the tools' usage messages around what CLI11 parses. PrepareApp makes an app keep arguments
 * it doesn't know, so that UnknownArgument can describe them, with suggestions drawn from
 * OptionNames. ParseCount and ParseChoice return an empty string on success and a message
 * otherwise, and write their output parameter only on success. ParseErrorMessage rewords the
 * exceptions CLI11 still throws, and UsageErrorText puts the program's name before a message.
 */
#include "CommandLineParse.h"

#include "Suggest.h"

#include <memory>

namespace NTools {

namespace {

// Options as they are typed: the value's name after the option, nothing of
// the parser's own (types, ranges, defaults, "Excludes:"); a list of
// positionals as "INPUT...".
class VHelpFormatter final : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* pOption) const override
    {
        // Only a positional whose expected maximum reaches CLI11's bound for unlimited lists gets
        // the dots; one with a smaller maximum shows its bare name.
        if (pOption->get_positional())
            return pOption->get_expected_max() >= CLI::detail::expected_max_vector_size ? "..." : "";
        // A flag takes no value and has type size 0, so nothing follows its name.
        if (pOption->get_type_size() == 0 || pOption->get_type_name().empty()) return std::string();
        return " " + pOption->get_type_name();
    }
};

} // namespace

std::string UsageErrorText(const char* pProgram, const std::string& message)
{
    return std::string(pProgram) + ": error: " + message + "\nRun '" + pProgram + " --help' for the options.\n";
}

void PrepareApp(CLI::App& app)
{
    app.formatter(std::make_shared<VHelpFormatter>());
    // Without this CLI11 would throw on an unknown argument before UnknownArgument could word it.
    app.allow_extras();
    app.allow_windows_style_options(false);
}

std::vector<std::string> OptionNames(const CLI::App& app)
{
    std::vector<std::string> names;
    for (const CLI::Option* pOption : app.get_options()) {
        for (const std::string& name : pOption->get_lnames()) names.push_back("--" + name);
        for (const std::string& name : pOption->get_snames()) names.push_back("-" + name);
    }
    return names;
}

std::string UnknownArgument(const std::string& argument, const CLI::App& app, const char* pWhat,
                            const std::vector<std::string>& words)
{
    // A lone "-" fails the size test and is reported as a word, not as an option.
    if (argument.size() > 1 && argument[0] == '-') {
        // "--layot=lines" is the option "--layot".
        const std::string option = argument.substr(0, argument.find('='));
        return "unknown option " + QuotedName(option) + DidYouMean(option, OptionNames(app));
    }
    return "unknown " + std::string(pWhat) + " " + QuotedName(argument) + DidYouMean(argument, words);
}

std::string ParseCount(const char* pOption, const std::string& text, std::size_t nMin, std::size_t nMax,
                       std::size_t& value)
{
    const std::string option(pOption);
    std::size_t n = 0;
    bool digits = !text.empty();
    for (const char c : text) {
        if (c < '0' || c > '9') {
            digits = false;
            break;
        }
        // Once n passes nMax it stops growing, so a long run of digits can't wrap round to a valid
        // value: with nMax 64, "1000" goes 1, 10, 100 and stays at 100. The loop still runs on, so
        // that "1000x" is reported as no number rather than as too large.
        n = n > nMax ? n : n * 10 + static_cast<std::size_t>(c - '0');
    }
    if (!digits) return option + " takes a whole number, not " + QuotedName(text);
    if (n < nMin) return option + " must be at least " + std::to_string(nMin);
    if (n > nMax) return option + " must be at most " + std::to_string(nMax);
    value = n;
    return std::string();
}

std::string ParseChoice(const char* pOption, const std::string& text, const std::vector<std::string>& choices,
                        std::size_t& index)
{
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] == text) {
            index = i;
            return std::string();
        }
    }
    std::string listed;
    // Three choices come out as "a, b or c", and a single one without any separator.
    for (std::size_t i = 0; i < choices.size(); ++i)
        listed += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    return std::string(pOption) + " takes " + listed + ", not " + QuotedName(text) + DidYouMean(text, choices);
}

std::string ParseErrorMessage(const CLI::ParseError& error)
{
    // Both mismatch cases below share one exception type and differ only in this text, so the test
    // for " missing" has to come first.
    const std::string what = error.what();
    // "-o: 1 required OUTPUT missing": the option's name comes first.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && what.find(" missing") != std::string::npos)
        return ShownName(what.substr(0, what.find(':'))) + " needs a value";
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        return ShownName(what.substr(0, what.find(':'))) + " takes no value";
    // Whatever else CLI11 says quotes the arguments: shown as a name, whatever they hold.
    return ShownName(what);
}

} // namespace NTools
