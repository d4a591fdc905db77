// The bootloader simulator against an independent YModem sender, lrzsz's sb, and against
// packets made by hand: what it takes and what it refuses are known good before it judges the
// program's own sender.
#include "bootloader_simulator.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using travik::test::BootloaderSimulator;
using travik::test::TempDir;

// lrzsz's sb sending one file by YModem over two pipes, the simulator on their other ends.
class SbSender {
public:
    // Wires sb's standard output to the pipe the simulator reads and its standard input to the
    // pipe the simulator writes. The simulator is then started on readFd() and writeFd(). Throws
    // when either pipe cannot be made.
    SbSender(const std::string& path, const std::vector<std::string>& options = {}) {
        // The simulator may still answer after sb has given up and gone.
        ::signal(SIGPIPE, SIG_IGN);
        // toSim carries what sb writes to the simulator; fromSim carries the simulator's answers
        // back to sb.
        int toSim[2];
        int fromSim[2];
        if (::pipe2(toSim, O_CLOEXEC) != 0 || ::pipe2(fromSim, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
        // Any extra options go before the file path, which stays the last argument.
        std::vector<std::string> args{"sb", "--ymodem", "-q"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(path);
        pid_ = ::fork();
        // In the child, O_CLOEXEC closes the original pipe ends at exec, while the dup2 copies on
        // 0 and 1 stay open. A failed execvp exits with 127, which wait() reports as a nonzero
        // status.
        if (pid_ == 0) {
            ::dup2(fromSim[0], 0);
            ::dup2(toSim[1], 1);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            // args outlives the exec call, so the pointers from a.data() stay valid until then.
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execvp("sb", argv.data());
            ::_exit(127);
        }
        ::close(toSim[1]);
        ::close(fromSim[0]);
        // The parent keeps only the simulator's ends. Closing the child's ends lets sb's exit show
        // as end of file on readFd_.
        readFd_ = toSim[0];
        writeFd_ = fromSim[1];
    }
    // wait() sets pid_ to -1, so only an sb that has not been reaped is terminated and reaped
    // here.
    ~SbSender() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(readFd_);
        ::close(writeFd_);
    }

    int readFd() const { return readFd_; }
    int writeFd() const { return writeFd_; }

    // sb's exit status once it has ended.
    int wait() {
        // Reported the way a shell does: the exit code, or 128 plus the signal, so SIGTERM (15)
        // gives 143. Any death by signal is therefore nonzero.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    int writeFd_ = -1;
};

// Deterministic for a given seed; each byte keeps the low 8 bits of one 32-bit draw.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::string Faults(const BootloaderSimulator::Received& received) {
    std::string text;
    for (const auto& fault : received.faults)
        text += fault + "; ";
    return text;
}

// Sizes cover one byte, exactly one 128-byte block, one byte past it, 1024, one byte past that,
// and a long file. Each size is used as its own seed. Two EOTs are expected because the simulator
// NAKs the first by default.
TEST(BootloaderSimulator, TakesWhatSbSendsWhole) {
    for (std::size_t size : {std::size_t{1}, std::size_t{128}, std::size_t{129}, std::size_t{1024},
                             std::size_t{1025}, std::size_t{300 * 1024 + 7}}) {
        TempDir dir;
        const std::string bytes = RandomBytes(size, static_cast<unsigned>(size));
        dir.write("app.bin", bytes);
        SbSender sb((dir / "app.bin").string());
        BootloaderSimulator simulator(sb.readFd(), sb.writeFd());
        ASSERT_TRUE(simulator.waitDone(30s)) << size;
        EXPECT_EQ(sb.wait(), 0) << size;
        const auto received = simulator.received();
        EXPECT_TRUE(received.completed) << size;
        EXPECT_TRUE(received.faults.empty()) << size << ": " << Faults(received);
        EXPECT_EQ(received.fileName, "app.bin");
        EXPECT_EQ(received.declaredSize, size);
        EXPECT_TRUE(Text(received.data) == bytes) << size;
        EXPECT_EQ(received.endOfDataCount, 2);
    }
}

// One NAK on the header (index 0) and three on the second data block (index 2) make four in all.
// sb resends each time, and the file still arrives whole.
TEST(BootloaderSimulator, NaksMakeSbSendAgain) {
    TempDir dir;
    const std::string bytes = RandomBytes(5000, 1);
    dir.write("app.bin", bytes);
    SbSender sb((dir / "app.bin").string());
    BootloaderSimulator::Behaviour behaviour;
    behaviour.naks = {{0, 1}, {2, 3}};
    BootloaderSimulator simulator(sb.readFd(), sb.writeFd(), behaviour);
    ASSERT_TRUE(simulator.waitDone(30s));
    EXPECT_EQ(sb.wait(), 0);
    const auto received = simulator.received();
    EXPECT_TRUE(received.completed);
    EXPECT_EQ(received.naksSent, 4);
    EXPECT_TRUE(received.faults.empty()) << Faults(received);
    EXPECT_TRUE(Text(received.data) == bytes);
}

// "cancel" answers the second data block with CAN, after one 128-byte block was taken. "refuse"
// NAKs the first data block 100 times, past the eleven sb tries, so no data is taken. Its idle
// limit of 3s lets the session end soon after sb quits.
TEST(BootloaderSimulator, RefusalsMakeSbGiveUp) {
    struct Case {
        const char* name;
        BootloaderSimulator::Behaviour behaviour;
        std::size_t taken; // bytes taken before the refusal, in blocks of 128
    };
    BootloaderSimulator::Behaviour cancel;
    cancel.cancelAt = 2;
    BootloaderSimulator::Behaviour refuse;
    refuse.naks = {{1, 100}};
    refuse.idleLimit = 3s;
    for (const Case& c : {Case{"cancel", cancel, 128}, Case{"refuse", refuse, 0}}) {
        TempDir dir;
        dir.write("app.bin", RandomBytes(5000, 2));
        SbSender sb((dir / "app.bin").string());
        BootloaderSimulator simulator(sb.readFd(), sb.writeFd(), c.behaviour);
        EXPECT_NE(sb.wait(), 0) << c.name;
        // The simulator may still be waiting after sb has exited, so it is ended before received()
        // is read.
        simulator.stop();
        const auto received = simulator.received();
        EXPECT_FALSE(received.completed) << c.name;
        EXPECT_EQ(received.data.size(), c.taken) << c.name;
    }
}

// Packets made by hand, as a faulty sender would put them on the line.
class HandSender : public ::testing::Test {
protected:
    // The test writes to write_ and reads answers from read_; the simulator uses simRead_ and
    // simWrite_.
    HandSender() {
        int toSim[2];
        int fromSim[2];
        if (::pipe2(toSim, O_CLOEXEC) != 0 || ::pipe2(fromSim, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
        simRead_ = toSim[0];
        write_ = toSim[1];
        read_ = fromSim[0];
        simWrite_ = fromSim[1];
    }
    // A test's simulator is a local of the test body, so it has stopped before these descriptors
    // are closed.
    ~HandSender() override {
        for (int fd : {simRead_, simWrite_, read_, write_})
            ::close(fd);
    }

    // Pads the field with zeros to size and computes CRC-16 with polynomial 0x1021 from 0. It
    // frames the field with the block number and 0xFF minus it (block 1 gives 0xFE), then appends
    // the CRC high byte first.
    static std::string Block(std::uint8_t number, std::string field, std::size_t size = 128) {
        field.resize(size, '\0');
        std::uint16_t crc = 0;
        for (unsigned char c : field) {
            crc ^= static_cast<std::uint16_t>(c << 8);
            for (int bit = 0; bit < 8; ++bit)
                crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
        }
        // 0x01 marks a 128-byte block; any other size is framed with 0x02.
        std::string packet{size == 128 ? '\x01' : '\x02', static_cast<char>(number),
                           static_cast<char>(0xFF - number)};
        return packet + field + static_cast<char>(crc >> 8) + static_cast<char>(crc & 0xFF);
    }

    // Writes bytes and returns the answer that follows them.
    std::string exchange(const std::string& bytes) {
        // An empty string writes nothing and only collects what the simulator has already sent,
        // such as its first 'C'.
        if (!bytes.empty() &&
            ::write(write_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            ADD_FAILURE() << "write failed";
        std::string answer;
        char buffer[64];
        for (;;) {
            pollfd in{read_, POLLIN, 0};
            // The answer ends at 300 ms of quiet, longer than the 100 ms packet timeout. A
            // cut-short packet's NAK therefore still lands in the same answer.
            if (::poll(&in, 1, 300) <= 0)
                return answer;
            const ssize_t n = ::read(read_, buffer, sizeof buffer);
            if (n <= 0)
                return answer;
            answer.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // The 10 s ask interval keeps the simulator's periodic 'C' out of the answers these tests
    // compare.
    std::unique_ptr<BootloaderSimulator> start(BootloaderSimulator::Behaviour behaviour = {}) {
        behaviour.askInterval = 10s; // one 'C' at the start, none while a test writes
        behaviour.packetTimeout = 100ms;
        return std::make_unique<BootloaderSimulator>(simRead_, simWrite_, behaviour);
    }

    int simRead_ = -1;
    int simWrite_ = -1;
    int read_ = -1;
    int write_ = -1;
};

// Single-byte answers: ACK is 0x06 and NAK is 0x15.
const std::string kAck = "\x06";
const std::string kNak = "\x15";

// Each bad packet follows a header declaring 128 bytes and is followed by a good block 1. Exactly
// one fault is recorded, and the 128 bytes are still taken. The bad packets are a flipped CRC bit,
// a zeroed complement, the wrong block number, a stray byte where a packet should start, and a
// packet that stops after 60 bytes.
TEST_F(HandSender, AFaultyPacketIsRecordedAndAnsweredWithNak) {
    const std::string data(128, 'd');
    std::string badCrc = Block(1, data);
    badCrc.back() ^= 1;
    std::string badComplement = Block(1, data);
    badComplement[2] = 0;
    const struct {
        const char* name;
        std::string packet;
        std::string fault;
    } cases[] = {
        {"crc", badCrc, "CRC"},
        {"complement", badComplement, "complement"},
        {"blockNumber", Block(2, data), "block 0x02 where 0x01 belongs"},
        {"garbage", "\x7F", "unexpected byte"},
        {"cutShort", Block(1, data).substr(0, 60), "cut short"},
    };
    for (const auto& c : cases) {
        const auto simulator = start();
        EXPECT_EQ(exchange(""), "C") << c.name;
        // The header is acknowledged, then 'C' asks for the first data block.
        EXPECT_EQ(exchange(Block(0, std::string("fw.bin") + '\0' + "128")), kAck + "C") << c.name;
        EXPECT_EQ(exchange(c.packet), kNak) << c.name;
        EXPECT_EQ(exchange(Block(1, data)), kAck) << c.name;
        simulator->stop();
        const auto received = simulator->received();
        ASSERT_EQ(received.faults.size(), 1u) << c.name << ": " << Faults(received);
        EXPECT_NE(received.faults[0].find(c.fault), std::string::npos) << received.faults[0];
        EXPECT_EQ(received.data.size(), 128u) << c.name;
    }
}

// The header declares 100 bytes and the block pads them with zeros. The zero padding is recorded
// as a fault at offset 100, yet the data is still cut to 100 bytes. The first EOT is NAKed and the
// second is acknowledged. The empty null header gets an ACK without 'C', and the session ends by
// itself.
TEST_F(HandSender, PaddingAndHeaderAreChecked) {
    const auto simulator = start();
    EXPECT_EQ(exchange(""), "C");
    EXPECT_EQ(exchange(Block(0, std::string("fw.bin") + '\0' + "100")), kAck + "C");
    EXPECT_EQ(exchange(Block(1, std::string(100, 'd') + std::string(28, '\0'))), kAck);
    EXPECT_EQ(exchange("\x04"), kNak);
    EXPECT_EQ(exchange("\x04"), kAck + "C");
    EXPECT_EQ(exchange(Block(0, "")), kAck);
    ASSERT_TRUE(simulator->waitDone(2s));
    const auto received = simulator->received();
    EXPECT_TRUE(received.completed);
    EXPECT_EQ(received.data, std::vector<std::uint8_t>(100, 'd'));
    EXPECT_EQ(received.fileName, "fw.bin");
    EXPECT_EQ(received.declaredSize, 100u);
    ASSERT_EQ(received.faults.size(), 1u) << Faults(received);
    EXPECT_EQ(received.faults[0], "padding byte 0x00 at offset 100");

    // A second simulator on the same pipes, started only after the first has ended. A length that
    // does not start with a digit is still acknowledged but recorded as a fault.
    const auto noLength = start();
    EXPECT_EQ(exchange(""), "C");
    EXPECT_EQ(exchange(Block(0, std::string("fw.bin") + '\0' + "x100")), kAck + "C");
    noLength->stop();
    ASSERT_EQ(noLength->received().faults.size(), 1u);
    EXPECT_EQ(noLength->received().faults[0], "header: no file length after the name: \"x100\"");
}

// With silentFrom 0 there is no initial 'C' and no answer to the header, and no packet is counted.
TEST_F(HandSender, SilentFromTheStartSaysNothing) {
    BootloaderSimulator::Behaviour silent;
    silent.silentFrom = 0;
    const auto simulator = start(silent);
    EXPECT_EQ(exchange(""), "");
    EXPECT_EQ(exchange(Block(0, std::string("fw.bin") + '\0' + "1")), "");
    simulator->stop();
    EXPECT_EQ(simulator->packetsTaken(), 0);
}

} // namespace
