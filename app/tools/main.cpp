// thornvale-tool: the developer tool (table check, network time query, simulator, save dump).
#include <charconv>
#include <cstdio>
#include <exception>

#include "ToolCommand.h"

// Finds the command named by the first argument, reads the rest of the line against that command's
// table and runs it. Commands reach the list through their static Registrars, which run before
// main and in no fixed order between source files; a static inside the function is built at its
// first use, so the list exists whichever Registrar comes first. Parse fills a ToolArgs, whose
// lookups the command then uses. Errors travel as exceptions up to main, which alone turns them
// into messages and exit codes.
std::vector<ToolCommand>& ToolCommand::All() {
    static std::vector<ToolCommand> all;
    return all;
}

bool ToolArgs::has(const std::string& flag) const {
    for (const auto& [f, v] : given_)
        if (f == flag) return true;
    return false;
}

std::string ToolArgs::value(const std::string& flag, const std::string& fallback) const {
    // Later entries overwrite earlier ones, so `--runs 5 --runs 9` gives "9". A switch is stored
    // with an empty value; use has() to test for it.
    std::string out = fallback;
    for (const auto& [f, v] : given_)
        if (f == flag) out = v;
    return out;
}

std::vector<std::string> ToolArgs::values(const std::string& flag) const {
    std::vector<std::string> out;
    for (const auto& [f, v] : given_)
        if (f == flag) out.push_back(v);
    return out;
}

long long ParseWholeNumber(const std::string& what, const std::string& text, long long lo,
                           long long hi) {
    long long n = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign, and it reports a number too big for long
    // long through r.ec. It stops at the first character that does not fit, so "12x" leaves r.ptr
    // short of the end and is refused.
    const auto r = std::from_chars(text.data(), end, n);
    if (text.empty() || r.ec != std::errc() || r.ptr != end || n < lo || n > hi)
        throw UsageError(what + " needs a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", got '" + text + "'");
    return n;
}

long long ToolArgs::number(const std::string& flag, long long lo, long long hi,
                           long long fallback) const {
    // The fallback is returned without a range check, so a caller may pass one outside lo to hi.
    if (!has(flag)) return fallback;
    return ParseWholeNumber(flag, value(flag), lo, hi);
}

std::string ToolCommand::Usage() const {
    std::string u = "usage: thornvale-tool " + name;
    for (const ToolFlag& f : flags)
        u += " [" + f.name + (f.value.empty() ? "" : " " + f.value) + "]";
    if (!operands.empty()) u += " " + operands;
    return u + "\n";
}

std::string ToolCommand::Help() const {
    std::string h = Usage() + "\n" + summary + "\n";
    std::vector<ToolFlag> all = flags;
    all.push_back({"--help", "", "print this help"});
    size_t width = 0;
    // The extra 1 is the space between name and value: "--runs R" is 6 + 1 + 1 = 8 wide. As this
    // is the maximum over the same list, the resize below pads and never cuts.
    for (const ToolFlag& f : all)
        width = std::max(width, f.name.size() + (f.value.empty() ? 0 : f.value.size() + 1));
    h += "\noptions:\n";
    for (const ToolFlag& f : all) {
        std::string left = f.name + (f.value.empty() ? "" : " " + f.value);
        left.resize(width, ' ');
        h += "  " + left + "  " + f.help + "\n";
    }
    if (!details.empty()) h += "\n" + details + (details.back() == '\n' ? "" : "\n");
    return h;
}

ToolArgs ToolCommand::Parse(const std::vector<std::string>& args, bool& help) const {
    help = false;
    // A pass of its own, so that help wins over mistakes elsewhere on the line: `sim --bogus
    // --help` prints the help. After "--" the word is an ordinary operand.
    for (const std::string& a : args) {
        if (a == "--") break;
        if (a == "--help" || a == "-h") {
            help = true;
            return {};
        }
    }
    ToolArgs out;
    bool flagsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An empty argument and a lone "-" are shorter than 2 characters and count as operands.
        if (flagsEnded || a.size() < 2 || a[0] != '-') {
            out.addOperand(a);
            continue;
        }
        if (a == "--") {
            flagsEnded = true;
            continue;
        }
        // --flag=value is the same as --flag value.
        const size_t eq = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
        // "--runs=5" splits at index 6 into "--runs" and "5". Without an equals sign eq is npos
        // and substr returns the whole argument.
        const std::string flagName = a.substr(0, eq);
        const ToolFlag* flag = nullptr;
        for (const ToolFlag& f : flags)
            if (f.name == flagName) flag = &f;
        if (!flag) throw UsageError("unknown option '" + flagName + "'");
        if (flag->value.empty()) {
            if (eq != std::string::npos) throw UsageError(flagName + " takes no value");
            out.add(flagName, "");
        } else if (eq != std::string::npos) {
            out.add(flagName, a.substr(eq + 1));
        } else {
            // A value is never taken from the next option: "--level --runs 5" is a mistake.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                throw UsageError(flagName + " needs a value (" + flag->value + ")");
            // The increment steps over the value so that the loop does not read it again as an
            // operand. A value such as "-5" is accepted here, as just a leading "--" is refused,
            // and is left to the command's own range check.
            out.add(flagName, args[++i]);
        }
    }
    const int n = static_cast<int>(out.operands().size());
    if (n > maxOperands) {
        // The first operand beyond the limit; n > maxOperands guarantees that it exists.
        const std::string& extra = out.operands()[static_cast<size_t>(maxOperands)];
        throw UsageError(maxOperands == 0 ? "takes no operand, got '" + extra + "'"
                                          : "too many operands at '" + extra + "'");
    }
    if (n < minOperands) throw UsageError("missing " + operands);
    return out;
}

namespace {

std::string ToolHelp() {
    std::string h =
        "usage: thornvale-tool <command> [options]\n"
        "       thornvale-tool <command> --help\n\ncommands:\n";
    size_t width = 0;
    for (const auto& c : ToolCommand::All()) width = std::max(width, c.name.size());
    for (const auto& c : ToolCommand::All()) {
        std::string left = c.name;
        left.resize(width, ' ');
        h += "  " + left + "  " + c.summary + "\n";
    }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(ToolHelp().c_str(), stderr);
        return kUsageExit;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        if (args.size() > 1 && args[0] == "help") {
            // `help sim` prints the same text as `sim --help`.
            for (const auto& c : ToolCommand::All())
                if (c.name == args[1]) {
                    std::fputs(c.Help().c_str(), stdout);
                    return 0;
                }
            std::fprintf(stderr, "thornvale-tool: unknown command '%s'\n", args[1].c_str());
            return kUsageExit;
        }
        std::fputs(ToolHelp().c_str(), stdout);
        return 0;
    }
    for (const auto& c : ToolCommand::All()) {
        if (c.name != args[0]) continue;
        try {
            bool help = false;
            // The command's name is left off, so Parse sees just its flags and operands.
            const ToolArgs parsed = c.Parse({args.begin() + 1, args.end()}, help);
            if (help) {
                std::fputs(c.Help().c_str(), stdout);
                return 0;
            }
            return c.run(parsed);
        } catch (const UsageError& e) {
            // UsageError derives from std::exception, so its handler must come first; otherwise a
            // usage mistake would exit with 1 and without the usage text.
            std::fprintf(stderr, "thornvale-tool %s: %s\n%s", c.name.c_str(), e.what(),
                         c.Usage().c_str());
            return kUsageExit;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "thornvale-tool %s: %s\n", c.name.c_str(), e.what());
            return 1;
        }
    }
    std::fprintf(stderr, "thornvale-tool: unknown command '%s'\n\n%s", args[0].c_str(),
                 ToolHelp().c_str());
    return kUsageExit;
}
