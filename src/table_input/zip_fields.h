#pragma once

#include "table_input/table_input_error.h"
#include "table_input/zip_limits.h"

#include <cstdint>
#include <string_view>

namespace tallyline {

// Little-endian fields of an archive held in memory. Every read states its offset and
// fails with the truncation message when the field would reach past the end, so no
// value taken from the file can lead a read astray.
class ZipFields {
public:
    explicit ZipFields(std::string_view bytes)
        : bytes_(bytes)
    { }

    std::size_t size() const { return bytes_.size(); }

    // True when `length` bytes starting at `offset` lie inside the archive.
    bool fits(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }

    std::uint16_t u16(std::uint64_t offset) const
    {
        require(offset, 2);
        return static_cast<std::uint16_t>(byte(offset) | byte(offset + 1) << 8);
    }

    std::uint32_t u32(std::uint64_t offset) const
    {
        require(offset, 4);
        return static_cast<std::uint32_t>(byte(offset)) | static_cast<std::uint32_t>(byte(offset + 1)) << 8
            | static_cast<std::uint32_t>(byte(offset + 2)) << 16 | static_cast<std::uint32_t>(byte(offset + 3)) << 24;
    }

    std::string_view slice(std::uint64_t offset, std::uint64_t length) const
    {
        require(offset, length);
        return bytes_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }

private:
    void require(std::uint64_t offset, std::uint64_t length) const
    {
        if (!fits(offset, length))
            throw TableInputError(zip_messages::archiveTruncated);
    }
    unsigned byte(std::uint64_t offset) const
    {
        return static_cast<unsigned char>(bytes_[static_cast<std::size_t>(offset)]);
    }

    std::string_view bytes_;
};

inline constexpr std::uint32_t zipEndRecordSignature = 0x06054B50;
inline constexpr std::uint32_t zipDirectoryRecordSignature = 0x02014B50;
inline constexpr std::uint32_t zipLocalHeaderSignature = 0x04034B50;

} // namespace tallyline
