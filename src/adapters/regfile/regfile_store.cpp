/*
 * Serves settings keys from a registry-style text file through a SettingsFile. OpenKey checks the
 * path, prefixes it with HKEY_CURRENT_USER, loads the document, creates the key if asked, and
 * returns a RegFileKey. That RegFileKey holds a snapshot of the key's values and subkey names.
 * Reads come only from the snapshot; each write updates the snapshot first and then asks
 * SettingsFile to change the stored document. Handles share the SettingsFile through shared_ptr,
 * so it lives as long as any handle.
 */
#include "adapters/regfile/regfile_store.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "adapters/regfile/reg_file_format.h"
#include "adapters/regfile/settings_file.h"
#include "core/settings/key_names.h"

namespace planwarte {

namespace {

constexpr std::string_view kHive = "HKEY_CURRENT_USER";

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// HOME comes first, then the password database entry of the current user; the result is empty if
// both fail.
std::string HomeFolder() {
    std::string home = EnvironmentValue("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid())) {
            home = entry->pw_dir;
        }
    }
    return home;
}

// Control characters would break the line structure of the file.
bool IsUsableKeyPart(std::string_view part) {
    return std::none_of(part.begin(), part.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

class RegFileKey : public SettingsKey {
  public:
    RegFileKey(std::shared_ptr<SettingsFile> file, std::string path, RegKey snapshot,
               std::vector<std::string> sub_keys)
        : file_(std::move(file)),
          path_(std::move(path)),
          snapshot_(std::move(snapshot)),
          sub_keys_(std::move(sub_keys)) {}

    // An absent value or one of another type throws SettingsError, unlike ReadString.
    std::int32_t ReadInteger(std::string_view name) override {
        const RegValue* value = FindValue(snapshot_, name);
        if (value == nullptr) {
            throw SettingsError("value " + std::string(name) + " is absent");
        }
        if (value->type != RegValueType::kDword) {
            throw SettingsError("value " + std::string(name) + " is not a dword");
        }
        // The stored bit pattern is reinterpreted, so 0xFFFFFFFF reads as -1.
        return static_cast<std::int32_t>(value->dword);
    }

    bool ReadBool(std::string_view name) override { return ReadInteger(name) != 0; }

    // An absent text reads as empty; a value of another type throws.
    std::string ReadString(std::string_view name) override {
        const RegValue* value = FindValue(snapshot_, name);
        if (value == nullptr) {
            return {};
        }
        if (value->type != RegValueType::kString) {
            throw SettingsError("value " + std::string(name) + " is not a text");
        }
        return value->data;
    }

    bool ValueExists(std::string_view name) override {
        return FindValue(snapshot_, name) != nullptr;
    }

    // A negative value is stored as its two's complement, so -1 becomes 0xFFFFFFFF.
    void WriteInteger(std::string_view name, std::int32_t value) override {
        Write(RegValue{
            std::string(name), RegValueType::kDword, static_cast<std::uint32_t>(value), {}});
    }

    void WriteBool(std::string_view name, bool value) override {
        WriteInteger(name, value ? 1 : 0);
    }

    // For example, "a\0b" is stored as "a".
    void WriteString(std::string_view name, std::string_view value) override {
        // A stored text ends at its first NUL character, as in the registry.
        Write(RegValue{std::string(name), RegValueType::kString, 0,
                       std::string(value.substr(0, value.find('\0')))});
    }

    // Gives the subkey names as they were at open; subkeys added later are not listed.
    std::vector<std::string> SubKeyNames() override { return sub_keys_; }

  private:
    void Write(const RegValue& value) {
        // This handle sees its own write even when it could not be stored (that is traced).
        PutValue(snapshot_, value);
        // Writes through the key that AddKey gives for path_ in the freshly changed document, so
        // the value lands under this handle's key. The second argument names the change for
        // SettingsFile.
        file_->Change([&](RegDocument& document) { PutValue(document.AddKey(path_), value); },
                      "value " + value.name + " of " + path_);
    }

    std::shared_ptr<SettingsFile> file_;
    std::string path_;
    RegKey snapshot_;
    std::vector<std::string> sub_keys_;
};

}  // namespace

RegFileStore::RegFileStore(std::string path, std::function<void(const std::string&)> trace)
    : file_(std::make_shared<SettingsFile>(std::move(path), std::move(trace))) {}

RegFileStore::~RegFileStore() = default;

// PLANWARTE_SETTINGS is taken as given, else XDG_CONFIG_HOME if it is absolute, else HOME/.config,
// and then /planwarte/settings.reg is appended. For example, XDG_CONFIG_HOME="cfg" is relative, so
// with HOME "/home/u" the path is "/home/u/.config/planwarte/settings.reg".
std::string RegFileStore::DefaultSettingsPath() {
    std::string chosen = EnvironmentValue("PLANWARTE_SETTINGS");
    if (!chosen.empty()) {
        return chosen;
    }
    std::string config = EnvironmentValue("XDG_CONFIG_HOME");
    // A relative configuration folder is to be ignored.
    if (config.empty() || config.front() != '/') {
        config = HomeFolder() + "/.config";
    }
    return config + "/planwarte/settings.reg";
}

std::unique_ptr<SettingsKey> RegFileStore::OpenKey(std::string_view path, bool create) {
    // An empty path, or one with a part holding control characters, gives nullptr.
    const std::vector<std::string> parts = SplitKeyPath(path);
    if (parts.empty() || !std::all_of(parts.begin(), parts.end(), IsUsableKeyPart)) {
        return nullptr;
    }
    // For example, parts {"Software", "X"} give "HKEY_CURRENT_USER\Software\X".
    std::string full(kHive);
    for (const std::string& part : parts) {
        full += "\\" + part;
    }
    // The document is loaded on every open, so the snapshot reflects the file at that moment.
    RegDocument document = file_->Load();
    if (!document.KeyExists(full)) {
        if (!create) {
            return nullptr;
        }
        // When the key cannot be stored, the handle still serves the defaults; its writes are
        // tried again, and traced when they fail.
        document = file_->Change([&](RegDocument& stored) { stored.AddKey(full); }, "key " + full)
                       .value_or(RegDocument{});
    }
    // When the document lacks the key, the handle starts with no values under the full path.
    const RegKey* key = document.FindKey(full);
    return std::make_unique<RegFileKey>(file_, full, key ? *key : RegKey{full, {}},
                                        document.SubKeyNames(full));
}

}  // namespace planwarte
