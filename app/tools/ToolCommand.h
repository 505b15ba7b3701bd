#pragma once
// Subcommands of thornvale-tool register themselves: one file per command, each with a static
// ToolCommand::Registrar that declares its flags and operands. The tool reads the command line
// against that table before the command runs, so every command has the same manners: `--help`
// prints the command's help, an unknown flag or a missing value is a usage error (exit code
// kUsageExit), and only the declared number of operands is taken.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A command line the command cannot use. The tool prints it with the command's usage and exits
// with kUsageExit.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
constexpr int kUsageExit = 2;

struct ToolFlag {
    std::string name;   // "--runs"
    std::string value;  // the value's name in the usage ("R"); empty for a switch
    std::string help;   // one line
};

// What the command line held, read against a command's table.
class ToolArgs {
  public:
    bool has(const std::string& flag) const;
    // The last value given to `flag`, or `fallback` when it was not given.
    std::string value(const std::string& flag, const std::string& fallback = "") const;
    // Every value given to `flag`, in order (a flag may be repeated).
    std::vector<std::string> values(const std::string& flag) const;
    const std::vector<std::string>& operands() const { return operands_; }

    // `flag`'s value as a whole number in [lo, hi]; `fallback` when not given. UsageError
    // otherwise, naming the flag and the value.
    long long number(const std::string& flag, long long lo, long long hi, long long fallback) const;

    void add(std::string flag, std::string value) {
        given_.emplace_back(std::move(flag), std::move(value));
    }
    void addOperand(std::string operand) { operands_.push_back(std::move(operand)); }

  private:
    std::vector<std::pair<std::string, std::string>> given_;
    std::vector<std::string> operands_;
};

// `text` as a whole number in [lo, hi] (decimal, no sign unless lo < 0, nothing around it).
// UsageError "<what> needs a whole number from lo to hi, got 'text'".
long long ParseWholeNumber(const std::string& what, const std::string& text, long long lo,
                           long long hi);

struct ToolCommand {
    using Run = std::function<int(const ToolArgs& args)>;
    std::string name;
    std::string summary;          // one line, for the tool's list of commands
    std::vector<ToolFlag> flags;  // --help is always there
    std::string operands;         // the operands in the usage ("[ASSETS]"); empty: none
    int minOperands = 0, maxOperands = 0;
    std::string details;  // more lines for --help (defaults, what it prints)
    Run run;

    // "usage: thornvale-tool sim [--level N|all] ..."
    std::string Usage() const;
    // The usage, the summary, every flag with its help, and the details.
    std::string Help() const;
    // Reads `args` against the table. UsageError on an unknown flag, a flag without its value or
    // the wrong number of operands. `help` is set when --help or -h was given (nothing else is
    // checked then).
    ToolArgs Parse(const std::vector<std::string>& args, bool& help) const;

    static std::vector<ToolCommand>& All();
    struct Registrar {
        explicit Registrar(ToolCommand command) { All().push_back(std::move(command)); }
    };
};
