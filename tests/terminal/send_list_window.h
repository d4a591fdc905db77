#pragma once

#include "app/form1.h"
#include "terminal/send_list.h"
#include "terminal/x_check_box.h"

#include <QLineEdit>
#include <filesystem>
#include <map>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace travik::test {

// A row as a test sets it: its text and its type (0 text, 1 HEX, 2 not sent).
struct Row {
    QString text;
    int type = 0;
};

// Leaves only the given rows to the cyclic send: every row is made "not sent" with the type
// header, then the given ones take their type and text, from row 1 on.
inline void setRows(TForm1& form, const std::vector<Row>& rows) {
    SendList& list = form.sendList();
    while (list.RowTypeCycleState != 2)
        form.Label7DblClick();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        list.rowTypeBox(int(i))->SetRowValue(rows[i].type);
        list.rowEdit(int(i))->setText(rows[i].text);
    }
}

// Counts the files put in place in a directory (each save replaces its file by a rename).
class FileWrites {
public:
    explicit FileWrites(const std::filesystem::path& dir)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~FileWrites() { close(fd_); }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    // Saves of each file since the last call.
    std::map<std::string, int> take() {
        std::map<std::string, int> saves;
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                return saves;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && (event->mask & IN_MOVED_TO))
                    ++saves[event->name];
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
};

} // namespace travik::test
