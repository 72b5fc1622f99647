#pragma once

#include "files/ReadFile.h"

#include <QByteArray>

#include <array>
#include <cstdint>

// The layout of a lesson configuration file (NAME.LCF), shared by the reader in the player and
// by the writer tool, so that both always agree on offsets and on the text key.
// docs/configuration.md describes the format for people.
namespace lesson::lcf {

inline constexpr int kRecordSize = 100;
inline constexpr int kRecordCount = 6;
inline constexpr int kFileSize = kRecordSize * kRecordCount; // exactly; any other length is rejected
// A shorter file is read to be told as one; a longer one is never read.
inline constexpr FileKind kFileKind{kFileSize, false};

inline constexpr int kValueCount = 40;       // signed 16-bit values at offset 0
inline constexpr int kCountOffset = 80;      // one signed 32-bit number
inline constexpr int kTextLengthOffset = 84; // one byte: the number of text characters
inline constexpr int kTextOffset = 85;
inline constexpr int kMaxTextLength = 15;

// The text key: byte i of the text (i from 1) is the character's Windows-1251 code XOR
// ((i + kTextKeyAddend) mod kTextKeyModulus). Changing either constant makes every existing
// configuration file unreadable.
inline constexpr int kTextKeyAddend = 3;
inline constexpr int kTextKeyModulus = 97;
static_assert(kTextKeyModulus > 0 && kTextKeyModulus < 256);

constexpr unsigned char textKey(int i) { return static_cast<unsigned char>((i + kTextKeyAddend) % kTextKeyModulus); }

// The task list of the lesson is a list box; it holds no more rows than this, so record 2's
// count (the tasks offered) above it makes the file unusable rather than the program hang.
inline constexpr std::int32_t kMaxTasksOffered = 32767;

// The record whose values and counts mean what (numbered from 1 as docs/configuration.md does).
enum Record : int {
    Switches = 1,     // values: switches 1..40; count: task conditions kept
    Difficulty = 2,   // values: difficulty of tasks 1..40; count: tasks offered in the task list
    HintTimes = 3,    // values: hint times; count: version number x 100
    Allowances = 4,   // values: time allowances; count: edition date; text: the lesson identifier
    ViewingTimes = 5, // values: viewing-time factor of plan points 1..40
    Unused = 6,
};

// One 100-byte record; all numbers little-endian whatever the machine.
struct ConfigRecord {
    std::array<unsigned char, kRecordSize> bytes{};

    static ConfigRecord fromFile(const QByteArray& file, int record)
    {
        ConfigRecord r;
        const int start = (record - 1) * kRecordSize;
        for (int i = 0; i < kRecordSize; ++i)
            r.bytes[std::size_t(i)] = static_cast<unsigned char>(file.at(start + i));
        return r;
    }

    std::int16_t value(int i) const
    {
        const std::size_t at = std::size_t(2 * i);
        return static_cast<std::int16_t>(std::uint16_t(bytes[at] | (bytes[at + 1] << 8)));
    }
    void setValue(int i, std::int16_t v)
    {
        const std::size_t at = std::size_t(2 * i);
        const std::uint16_t u = static_cast<std::uint16_t>(v);
        bytes[at] = static_cast<unsigned char>(u & 0xff);
        bytes[at + 1] = static_cast<unsigned char>(u >> 8);
    }

    std::int32_t count() const
    {
        std::uint32_t u = 0;
        for (int k = 3; k >= 0; --k)
            u = (u << 8) | bytes[std::size_t(kCountOffset + k)];
        return static_cast<std::int32_t>(u);
    }
    void setCount(std::int32_t c)
    {
        const std::uint32_t u = static_cast<std::uint32_t>(c);
        for (int k = 0; k < 4; ++k)
            bytes[std::size_t(kCountOffset + k)] = static_cast<unsigned char>((u >> (8 * k)) & 0xff);
    }

    int textLength() const { return bytes[std::size_t(kTextLengthOffset)]; }
    // Stored byte i of the text, i from 1.
    unsigned char textByte(int i) const { return bytes[std::size_t(kTextOffset + i - 1)]; }
};

} // namespace lesson::lcf
