#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace travik::test {

// The far end of a serial line as an S32K1xx serial bootloader behaves there: it asks for a
// file with 'C' until a YModem header comes, takes the header and the CRC-16 data blocks of
// 128 or 1024 bytes, checks each block's number, complement and CRC and the padding of the
// last one, answers the end of data and the closing null header, and keeps what it received.
// On request it answers with NAKs, cancels, or falls silent, as a board that refuses a
// download does.
class BootloaderSimulator {
public:
    struct Behaviour {
        // How often 'C' is repeated while no packet has come, as a board does while it waits for
        // a download. After the header and after the end of data, 'C' follows the ACK once.
        std::chrono::milliseconds askInterval{1000};
        // NAKs sent for the packet of that index before it is taken: index 0 is the header, 1
        // to n the data blocks, n + 1 the end of data, n + 2 the null header. A count of 11
        // or more refuses the packet, as the sender gives up after eleven.
        std::map<int, int> naks;
        // Five CAN in place of the answer to the packet of that index.
        std::optional<int> cancelAt;
        // No answer at all from the packet of that index on; 0: not even a 'C'.
        std::optional<int> silentFrom;
        // ACK the first EOT at once instead of asking for it again with a NAK.
        bool ackFirstEndOfData = false;
        // A packet whose bytes stop coming for this long is answered with NAK.
        std::chrono::milliseconds packetTimeout{1000};
        // A wait for the next byte longer than this ends the session.
        std::chrono::milliseconds idleLimit{20000};
    };

    struct Received {
        std::string fileName;
        std::optional<std::uint64_t> declaredSize;
        std::vector<std::uint8_t> header;    // the header block's data field
        std::vector<std::uint8_t> data;      // the file: data blocks cut to the declared size
        std::vector<std::size_t> blockSizes; // data field size of every data block taken
        // The line's rate (termios2 c_ospeed of the read side) as each data block was taken.
        std::vector<std::uint32_t> blockRates;
        int naksSent = 0;
        int endOfDataCount = 0; // EOTs received
        bool completed = false; // the null header came and was acknowledged
        bool cancelledBySender = false;
        bool cancelledByUs = false;
        std::vector<std::string> faults; // protocol faults, in order
    };

    // Plays the bootloader on readFd / writeFd (the same descriptor for a pty master) from a
    // thread of its own, started at once.
    BootloaderSimulator(int readFd, int writeFd, Behaviour behaviour);
    BootloaderSimulator(int readFd, int writeFd) : BootloaderSimulator(readFd, writeFd, {}) {}
    ~BootloaderSimulator();
    BootloaderSimulator(const BootloaderSimulator&) = delete;
    BootloaderSimulator& operator=(const BootloaderSimulator&) = delete;

    // Waits for the session to end by itself, at most `timeout`; false when it had not.
    bool waitDone(std::chrono::milliseconds timeout);
    // Ends the session now and waits for its thread.
    void stop();
    // Packets taken so far (header and data blocks).
    int packetsTaken() const { return packetsTaken_.load(); }
    bool done() const { return done_.load(); }

    // What arrived; call after the session has ended.
    Received received() const;

private:
    enum class Next { Packet, EndOfData, Cancel, Idle, Stopped, Other };
    // What becomes of a packet (or end of data) about to be taken: taken, refused with a NAK for
    // now, or the end of the session (cancelled, or silence from here on).
    enum class Answer { Take, Refused, End };

    void run();
    bool session();
    Next waitForStart(std::uint8_t& first, bool askingForFile);
    bool readExactly(std::uint8_t* into, std::size_t count, std::chrono::milliseconds timeout);
    void send(std::uint8_t byte, int times = 1);
    void drain();
    Answer answer(int packetIndex);
    void fault(std::string text);
    bool takeHeader(const std::vector<std::uint8_t>& field);
    void checkPadding();

    int readFd_;
    int writeFd_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    Behaviour behaviour_;
    mutable std::mutex mutex_;
    Received received_;
    std::atomic<int> packetsTaken_{0};
    std::atomic<bool> done_{false};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace travik::test
