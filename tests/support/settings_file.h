#pragma once

#include "support/temp_dir.h"

#include <string>
#include <vector>

namespace travik::test {

// mConfig.ini of a data directory, line by line, for the window tests.
class SettingsFile {
public:
    explicit SettingsFile(const TempDir& dir) : dir_(dir) {}

    bool exists() const { return std::filesystem::exists(dir_ / kName); }
    std::string bytes() const { return dir_.read(kName); }

    // The lines without their CR LF; a last line without one comes out whole.
    std::vector<std::string> lines() const {
        const std::string text = bytes();
        std::vector<std::string> result;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) {
                result.push_back(text.substr(start));
                break;
            }
            result.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return result;
    }

    // Line n (from 1) as written.
    std::string line(int n) const { return lines().at(static_cast<std::size_t>(n - 1)); }

    // The value of setting line n: its text before the padding.
    std::string value(int n) const {
        std::string text = line(n).substr(0, kValueWidth);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    // Puts a value into setting line n, keeping its comment, as a user editing the file would.
    void setValue(int n, const std::string& value) const {
        std::vector<std::string> all = lines();
        std::string& target = all.at(static_cast<std::size_t>(n - 1));
        std::string padded = value;
        padded.resize(kValueWidth, ' ');
        target = padded + target.substr(kValueWidth);
        write(all);
    }

    void write(const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& l : lines)
            text += l + "\r\n";
        dir_.write(kName, text);
    }

    static constexpr const char* kName = "mConfig.ini";
    static constexpr std::size_t kValueWidth = 15;

private:
    const TempDir& dir_;
};

} // namespace travik::test
