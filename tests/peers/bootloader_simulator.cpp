/*
 * Plays the receiving end of a YMODEM-style download over a read and a write descriptor, on a
 * thread the constructor starts. session() drives it: waitForStart sorts each first byte into
 * packet, end of data, cancel or other, readExactly reads the rest of a packet, and answer()
 * applies the scripted Behaviour by packet index before a packet is taken. All results go into
 * received_ under mutex_, and received() copies them out. stop() sets stopping_ and writes a byte
 * to the wake pipe so that a waiting poll returns. done_ is set once session() returns, and
 * waitDone() polls it.
 */
#include "bootloader_simulator.h"

#include "line_rate.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace travik::test {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::uint8_t SOH = 0x01;
constexpr std::uint8_t STX = 0x02;
constexpr std::uint8_t EOT = 0x04;
constexpr std::uint8_t ACK = 0x06;
constexpr std::uint8_t NAK = 0x15;
constexpr std::uint8_t CAN = 0x18;
constexpr std::uint8_t SUB = 0x1A;
// The receiver sends 'C' to ask for CRC blocks. It is sent at the start, and after the header and
// an accepted EOT to ask for the next block 0.
constexpr std::uint8_t ASK = 'C';

// CRC-16/XMODEM, bit by bit: kept apart from the program's own table-driven code on purpose.
std::uint16_t Crc16(const std::uint8_t* data, std::size_t size) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Each byte enters the top eight bits. Each of the eight shifts drops the top bit and XORs
        // in 0x1021 when that bit was set. The start value is 0 and there is no final XOR.
        crc ^= static_cast<std::uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

std::string Hex(unsigned value) {
    char text[16];
    // At least two uppercase digits: 10 gives "0x0A" and 0x1A2 gives "0x1A2". Sixteen chars hold
    // any 32-bit value.
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

} // namespace

BootloaderSimulator::BootloaderSimulator(int readFd, int writeFd, Behaviour behaviour)
    : readFd_(readFd), writeFd_(writeFd), behaviour_(std::move(behaviour)) {
    int wake[2];
    // The pipe is non-blocking, so stop() never blocks on its write. A throw here leaves no thread
    // to join.
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("pipe2 failed");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    // The thread starts last, because run() polls wakeRead_.
    thread_ = std::thread([this] { run(); });
}

BootloaderSimulator::~BootloaderSimulator() {
    // The thread is joined before the wake pipe is closed. Only the wake pipe is closed here; the
    // line descriptors are left to the caller.
    stop();
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

bool BootloaderSimulator::waitDone(milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done_.load()) {
        // On timeout it returns false without joining.
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(milliseconds(5));
    }
    if (thread_.joinable())
        thread_.join();
    return true;
}

void BootloaderSimulator::stop() {
    stopping_ = true;
    const char wake = 1;
    // The byte is never read, so the pipe stays readable and every later poll in waitForStart
    // returns Stopped.
    [[maybe_unused]] const auto written = ::write(wakeWrite_, &wake, 1);
    if (thread_.joinable())
        thread_.join();
}

BootloaderSimulator::Received BootloaderSimulator::received() const {
    std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, consistent with the thread's writes.
    return received_;
}

void BootloaderSimulator::run() {
    session();
    done_ = true;
}

void BootloaderSimulator::fault(std::string text) {
    std::lock_guard lock(mutex_);
    received_.faults.push_back(std::move(text));
}

void BootloaderSimulator::send(std::uint8_t byte, int times) {
    for (int i = 0; i < times; ++i) {
        for (;;) {
            const ssize_t n = ::write(writeFd_, &byte, 1);
            if (n == 1)
                break;
            // On EINTR the write is retried.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EAGAIN) {
                // Nobody reads the line yet: a byte that does not fit is lost, as on a wire.
                pollfd out{writeFd_, POLLOUT, 0};
                // Waits up to 20 ms for room. On any other failure the return drops this byte and
                // all remaining repeats: send(CAN, 5) on a full line loses all five.
                if (::poll(&out, 1, 20) > 0)
                    continue;
            }
            return;
        }
    }
}

BootloaderSimulator::Next BootloaderSimulator::waitForStart(std::uint8_t& first,
                                                            bool askingForFile) {
    // The deadline is fixed once per call, so resending 'C' does not extend it.
    const auto idleDeadline = Clock::now() + behaviour_.idleLimit;
    for (;;) {
        if (stopping_)
            return Next::Stopped;
        const auto now = Clock::now();
        if (now >= idleDeadline)
            return Next::Idle;
        auto wait = std::chrono::duration_cast<milliseconds>(idleDeadline - now);
        if (askingForFile) {
            send(ASK);
            // While asking, 'C' repeats every askInterval. With idleLimit 10 s and askInterval 3
            // s, it goes out near 0, 3, 6 and 9 s, then Idle comes at 10 s.
            wait = std::min(wait, behaviour_.askInterval);
        }
        pollfd fds[2] = {{readFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(wait.count()));
        if (ready < 0 && errno != EINTR)
            return Next::Stopped;
        // The wake pipe is checked before the line, so a stop wins even with data waiting.
        if (fds[1].revents != 0)
            return Next::Stopped;
        if (ready <= 0 || fds[0].revents == 0)
            continue;
        const ssize_t n = ::read(readFd_, &first, 1);
        if (n == 1) {
            switch (first) {
            case SOH:
            case STX:
                return Next::Packet;
            case EOT:
                return Next::EndOfData;
            case CAN:
                return Next::Cancel;
            default:
                return Next::Other;
            }
        }
        // n == 0 is end of file on the line.
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return Next::Stopped;
    }
}

bool BootloaderSimulator::readExactly(std::uint8_t* into, std::size_t count, milliseconds timeout) {
    // One deadline covers the whole count, and partial reads are kept. stopping_ is checked only
    // before each poll.
    const auto deadline = Clock::now() + timeout;
    std::size_t got = 0;
    while (got < count) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || stopping_)
            return false;
        pollfd in{readFd_, POLLIN, 0};
        if (::poll(&in, 1, static_cast<int>(left.count())) <= 0)
            continue;
        const ssize_t n = ::read(readFd_, into + got, count - got);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
    }
    return true;
}

void BootloaderSimulator::drain() {
    std::uint8_t buffer[256];
    for (;;) {
        pollfd in{readFd_, POLLIN, 0};
        // Throws away bytes until the line is quiet for 50 ms. The rest of a broken packet is then
        // not read as new start bytes before the NAK asks for the packet again.
        if (::poll(&in, 1, 50) <= 0 || ::read(readFd_, buffer, sizeof buffer) <= 0)
            return;
    }
}

bool BootloaderSimulator::takeHeader(const std::vector<std::uint8_t>& field) {
    const auto nul = std::find(field.begin(), field.end(), 0);
    if (nul == field.end()) {
        fault("header: the file name has no terminating zero");
        return false;
    }
    std::string name(field.begin(), nul);
    // Senders may add fields after the length, and some use the rest of the block as well.
    const std::string info(nul + 1, std::find(nul + 1, field.end(), 0));
    std::optional<std::uint64_t> size;
    std::size_t digits = 0;
    while (digits < info.size() && info[digits] >= '0' && info[digits] <= '9')
        ++digits;
    // The length is the leading digits and must be followed by a space or the end of info. "6144
    // 13777" gives 6144; "12ab" gives a fault and no size. The name is still recorded.
    if (digits == 0 || (digits < info.size() && info[digits] != ' '))
        fault("header: no file length after the name: \"" + info + "\"");
    else
        size = std::stoull(info.substr(0, digits));

    std::lock_guard lock(mutex_);
    received_.fileName = std::move(name);
    received_.declaredSize = size;
    received_.header = field;
    return true;
}

void BootloaderSimulator::checkPadding() {
    std::lock_guard lock(mutex_);
    auto& data = received_.data;
    if (!received_.declaredSize)
        return;
    const std::uint64_t size = *received_.declaredSize;
    // A short file is reported, and its data is left untrimmed.
    if (data.size() < size) {
        received_.faults.push_back("file short: " + std::to_string(data.size()) + " of " +
                                   std::to_string(size) + " bytes");
        return;
    }
    const std::size_t lastBlock = received_.blockSizes.empty() ? 0 : received_.blockSizes.back();
    // With 1024-byte blocks and a declared size of 5900, six blocks (6144 bytes) leave 244 extra
    // bytes, which is fine. Seven blocks (7168 bytes) leave 1268, which is at least one block and
    // so is a fault.
    if (data.size() - size >= std::max<std::size_t>(lastBlock, 1) && data.size() != size)
        received_.faults.push_back("a whole block past the end of the file");
    // Only the first byte past the size that is not SUB is reported.
    for (std::size_t i = size; i < data.size(); ++i) {
        if (data[i] != SUB) {
            received_.faults.push_back("padding byte " + Hex(data[i]) + " at offset " +
                                       std::to_string(i));
            break;
        }
    }
    // Trimmed to the declared size, so data can be compared with the sent file.
    data.resize(size);
}

BootloaderSimulator::Answer BootloaderSimulator::answer(int packetIndex) {
    // The checks come in order: cancel, then silence, then NAKs. index counts taken headers, data
    // blocks and EOTs, so naks {{1, 11}} refuses the first data block eleven times.
    if (behaviour_.cancelAt && *behaviour_.cancelAt == packetIndex) {
        send(CAN, 5);
        std::lock_guard lock(mutex_);
        received_.cancelledByUs = true;
        return Answer::End;
    }
    if (behaviour_.silentFrom && packetIndex >= *behaviour_.silentFrom) {
        // Silent mode reads and ignores one byte per call, without sending 'C'. It ends on
        // idleLimit or on a stop.
        while (!stopping_) {
            std::uint8_t ignored;
            if (waitForStart(ignored, false) == Next::Idle || stopping_)
                break;
        }
        return Answer::End;
    }
    auto nak = behaviour_.naks.find(packetIndex);
    if (nak != behaviour_.naks.end() && nak->second > 0) {
        // Refusals are used up: an index with a count of 3 is NAKed three times and taken on its
        // fourth arrival.
        --nak->second;
        send(NAK);
        std::lock_guard lock(mutex_);
        ++received_.naksSent;
        return Answer::Refused;
    }
    return Answer::Take;
}

// Returns true only on a null header. completed is true only if an EOT was taken before it.
bool BootloaderSimulator::session() {
    bool headerTaken = false;
    bool senderStarted = false; // a packet came: no more asking for one
    bool endOfDataTaken = false;
    std::uint8_t expectedBlock = 1;
    int index = 0;
    // With silentFrom 0, 'C' is never sent.
    if (behaviour_.silentFrom && *behaviour_.silentFrom == 0) {
        answer(0);
        return false;
    }
    for (;;) {
        std::uint8_t first = 0;
        const Next next = waitForStart(first, !senderStarted);
        // Only a packet start ends the asking; EOT and other bytes leave it on.
        senderStarted = senderStarted || next == Next::Packet;
        if (next == Next::Stopped || next == Next::Idle)
            return false;
        if (next == Next::Cancel) {
            std::uint8_t second = 0;
            // Two CANs within 1 s end the session. A lone CAN, and whatever byte followed it, is
            // dropped.
            if (readExactly(&second, 1, milliseconds(1000)) && second == CAN) {
                std::lock_guard lock(mutex_);
                received_.cancelledBySender = true;
                return false;
            }
            continue;
        }
        if (next == Next::Other) {
            // Before the header, stray bytes are ignored without a NAK.
            if (headerTaken) {
                fault("unexpected byte " + Hex(first));
                drain();
                send(NAK);
            }
            continue;
        }
        if (next == Next::EndOfData) {
            if (!headerTaken || endOfDataTaken) {
                fault("EOT out of place");
                send(NAK);
                continue;
            }
            int eots = 0;
            {
                std::lock_guard lock(mutex_);
                eots = ++received_.endOfDataCount;
            }
            // Unless ackFirstEndOfData is set, the first EOT is NAKed, so the sender must send EOT
            // again. Out-of-place EOTs are not counted.
            if (eots == 1 && !behaviour_.ackFirstEndOfData) {
                send(NAK);
                continue;
            }
            // An accepted EOT uses a packet index, so Behaviour can refuse or cancel it.
            if (const Answer a = answer(index); a != Answer::Take) {
                if (a == Answer::Refused)
                    continue;
                return false;
            }
            checkPadding();
            send(ACK);
            // Asks for the next block 0, which either ends the batch or is a second file.
            send(ASK);
            endOfDataTaken = true;
            ++index;
            continue;
        }

        // STX carries 1024 data bytes and SOH carries 128. The packet is the block number, its
        // complement, the data and two CRC bytes.
        const std::size_t fieldSize = first == STX ? 1024 : 128;
        std::vector<std::uint8_t> packet(fieldSize + 4);
        if (!readExactly(packet.data(), packet.size(), behaviour_.packetTimeout)) {
            if (stopping_)
                return false;
            fault("packet cut short");
            send(NAK);
            continue;
        }
        const std::uint8_t block = packet[0];
        // Block 3 with complement 0xFC sums to 0xFF.
        if (static_cast<std::uint8_t>(block + packet[1]) != 0xFF) {
            fault("block " + Hex(block) + " with complement " + Hex(packet[1]));
            drain();
            send(NAK);
            continue;
        }
        const std::uint8_t* field = packet.data() + 2;
        // The CRC is sent high byte first. No drain is needed here, because the whole packet was
        // read.
        const auto crc =
            static_cast<std::uint16_t>(packet[fieldSize + 2] << 8 | packet[fieldSize + 3]);
        if (crc != Crc16(field, fieldSize)) {
            fault("block " + Hex(block) + ": CRC " + Hex(crc) + " wrong");
            send(NAK);
            continue;
        }
        // A block 0 whose name starts with zero ends the batch.
        const bool nullHeader = block == 0 && field[0] == 0;
        if (!headerTaken || endOfDataTaken) {
            if (block != 0) {
                fault("block " + Hex(block) + " where block 0 belongs");
                send(NAK);
                continue;
            }
            if (const Answer a = answer(index); a != Answer::Take) {
                if (a == Answer::Refused)
                    continue;
                return false;
            }
            ++index;
            if (nullHeader) {
                send(ACK);
                std::lock_guard lock(mutex_);
                received_.completed = endOfDataTaken;
                return true;
            }
            if (endOfDataTaken) {
                fault("a second file: only one is expected");
                send(CAN, 5);
                return false;
            }
            // headerTaken is set even when takeHeader reported a fault, so the data blocks that
            // follow are still taken.
            takeHeader({field, field + fieldSize});
            headerTaken = true;
            ++packetsTaken_;
            send(ACK);
            send(ASK);
            continue;
        }
        // A repeat of the last block is ACKed again without being taken or counted. In the data
        // phase, a resent header (block 0) matches here while expectedBlock is 1.
        if (block == static_cast<std::uint8_t>(expectedBlock - 1)) {
            send(ACK); // our ACK was lost: the block came again
            continue;
        }
        if (block != expectedBlock) {
            fault("block " + Hex(block) + " where " + Hex(expectedBlock) + " belongs");
            send(NAK);
            continue;
        }
        if (const Answer a = answer(index); a != Answer::Take) {
            if (a == Answer::Refused)
                continue;
            return false;
        }
        ++index;
        {
            std::lock_guard lock(mutex_);
            // The whole field is appended, padding included; checkPadding trims it at the EOT.
            received_.data.insert(received_.data.end(), field, field + fieldSize);
            received_.blockSizes.push_back(fieldSize);
            // The line rate is recorded for each block, and is 0 when LineRate gives none.
            received_.blockRates.push_back(LineRate(readFd_).value_or(0));
        }
        ++expectedBlock;
        ++packetsTaken_;
        send(ACK);
    }
}

} // namespace travik::test
