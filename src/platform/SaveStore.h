#pragma once
// The key-value save store: one whole record (a text, JSON in practice) under a label. The game
// writes files in the per-user data dir; tests and the simulator use the in-memory store.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace tv {

class SaveStore {
  public:
    enum class ReadStatus {
        Ok,          // the record was read
        FromBackup,  // the record was missing or unreadable; the previous good one was read
        Missing,     // nothing stored under the label
        Unreadable,  // neither the record nor its backup could be read
    };
    // Turns the stored text into the caller's object; throws when the text cannot be read.
    using Decoder = std::function<void(const std::string& text)>;

    virtual ~SaveStore() = default;
    // Tries the record, then its backup, until `decode` accepts one. A stored text that `decode`
    // refuses is kept aside under a new name (never silently overwritten).
    virtual ReadStatus Read(const std::string& label, const Decoder& decode) = 0;
    // Stores `text` whole under `label`; the previous record becomes the backup. Throws on failure
    // (std::length_error for a text larger than kMaxRecordBytes), leaving the previous record.
    virtual void Write(const std::string& label, const std::string& text) = 0;

    // The store of this thread: a file store in DefaultDir() unless one was set.
    static SaveStore& Current();
    static void SetCurrent(std::shared_ptr<SaveStore> store);

    // Records larger than this are neither read nor written.
    static constexpr size_t kMaxRecordBytes = 16u << 20;
};

const char* ReadStatusName(SaveStore::ReadStatus s);

class FileSaveStore : public SaveStore {
  public:
    explicit FileSaveStore(std::filesystem::path dir);
    ReadStatus Read(const std::string& label, const Decoder& decode) override;
    void Write(const std::string& label, const std::string& text) override;
    // Like Read, but changes nothing on disk (for inspection tools).
    ReadStatus Inspect(const std::string& label, const Decoder& decode);

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path RecordPath(const std::string& label) const;
    std::filesystem::path BackupPath(const std::string& label) const;

    // $THORNVALE_DATA_DIR, else $XDG_DATA_HOME/thornvale, else ~/.local/share/thornvale.
    static std::filesystem::path DefaultDir();

  private:
    ReadStatus ReadImpl(const std::string& label, const Decoder& decode, bool keepAside);
    // Moves an unreadable file out of the way; returns the new name.
    std::filesystem::path KeepAside(const std::filesystem::path& p, const std::string& label);

    // Removes the temp files that writes cut short (a crash, a kill) left of this label.
    void SweepTemps(const std::string& label);

    std::filesystem::path dir_;
    std::set<std::string> tempsSwept_;
    // Labels whose record was unreadable and could not be moved aside: the next write must not
    // make it the backup.
    std::set<std::string> badRecord_;
};

class MemorySaveStore : public SaveStore {
  public:
    ReadStatus Read(const std::string& label, const Decoder& decode) override;
    void Write(const std::string& label, const std::string& text) override;

    // Direct access for tests: the stored text (empty when none), set a raw text.
    bool Has(const std::string& label) const { return records_.count(label) != 0; }
    std::string Get(const std::string& label) const;
    void Put(const std::string& label, const std::string& text) { records_[label] = text; }
    size_t writes() const { return writes_; }
    // Texts that failed to read, kept aside by label.
    const std::multimap<std::string, std::string>& keptAside() const { return aside_; }

  private:
    std::map<std::string, std::string> records_, backups_;
    std::multimap<std::string, std::string> aside_;
    size_t writes_ = 0;
};

}  // namespace tv
