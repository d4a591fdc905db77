// Sends or receives one file with our YModem worker over a serial device, as the main window
// does, and prints the wall and CPU time the transfer took on our side. The line is opened at
// the given rate, as the window opens it at the user's: the worker's waits are reckoned from it.
//   ymodem_cli send <device> <baud> <file> [name]
//   ymodem_cli receive <device> <baud> <output file>
// Exit status 0 when the transfer completed (and, for a receive, the file was written); a lost
// line ends it.
#include "core/transfer/ymodem_receiver.h"
#include "core/transfer/ymodem_sender.h"
#include "platform/serial_line.h"
#include "platform/ymodem_worker.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

using namespace travik;
using namespace travik::transfer;

namespace {

class Reception final : public QObject, public SerialEvents {
public:
    void lineErrorsReceived(LineErrorSet) override {}
    void bytesReceived(const QByteArray& bytes) override {
        if (worker)
            worker->bytesArrived({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size())});
    }
    void breakReceived() override {}
    // The far end is gone (the relay has ended): nothing more will come.
    void portLost(const SerialError&) override { QCoreApplication::quit(); }

    YModemWorker* worker = nullptr;
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int usage() {
    std::fprintf(stderr, "usage: ymodem_cli send <device> <baud> <file> [name]\n"
                         "       ymodem_cli receive <device> <baud> <output file>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 5)
        return usage();
    const std::string mode = argv[1];
    if (mode != "send" && mode != "receive")
        return usage();

    std::unique_ptr<YModemMachine> machine;
    if (mode == "send") {
        // Read whole, as sb reads its file: the bench times the transfer, not a slow read.
        std::ifstream in(argv[4], std::ios::binary | std::ios::ate);
        const std::streamoff size = in.tellg();
        std::vector<std::uint8_t> file(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)));
        in.seekg(0);
        if (!in || size < 0 ||
            !in.read(reinterpret_cast<char*>(file.data()), std::streamsize(file.size()))) {
            std::fprintf(stderr, "cannot read %s\n", argv[4]);
            return 1;
        }
        const std::string name =
            argc > 5 ? argv[5] : std::filesystem::path(argv[4]).filename().string();
        if (auto sendable = checkSendable(name, file.size()); !sendable) {
            std::fprintf(stderr, "%s\n", std::string(sendable.error().en).c_str());
            return 1;
        }
        machine = std::make_unique<YModemSender>(name, std::move(file));
    } else {
        machine = std::make_unique<YModemReceiver>();
    }

    Reception reception;
    SerialLine line;
    line.setEvents(&reception, &reception);
    const int baudRate = std::atoi(argv[3]);
    if (auto opened = line.open(QString::fromLocal8Bit(argv[2]), {.baudRate = baudRate}); !opened) {
        std::fprintf(stderr, "%s\n", opened.error().text.toLocal8Bit().constData());
        return 1;
    }

    bool completed = false;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    YModemWorker worker(line, std::move(machine), [&](const YModemEvent& event) {
        QMetaObject::invokeMethod(
            &app,
            [&, event] {
                if (event.kind == YModemEventKind::Completed)
                    completed = true;
                if (event.kind == YModemEventKind::Finished)
                    app.quit();
            },
            Qt::QueuedConnection);
    });
    reception.worker = &worker;
    app.exec();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = cpuSeconds() - cpuStart;
    worker.stop();
    line.close();

    if (completed && mode == "receive") {
        const ReceivedFile received = worker.takeReceivedFile();
        std::ofstream out(argv[4], std::ios::binary);
        out.write(reinterpret_cast<const char*>(received.bytes.data()),
                  std::streamsize(received.bytes.size()));
        completed = bool(out);
    }
    std::printf("%s wall %.3f s cpu %.3f s\n", completed ? "completed" : "failed", wall, cpu);
    return completed ? 0 : 1;
}
