#pragma once
// The stream base class: sequential reads and writes at a position that seek moves, over data
// whose size set_size changes. Documents save themselves into streams and load from them.
#include <cstdint>

enum TSeekOrigin : int { soBeginning = 0, soCurrent = 1, soEnd = 2 };

class TStream {
public:
    virtual ~TStream() = default;

    // Bytes read, fewer than count at the end of the data.
    virtual int64_t read(void* buffer, int64_t count) = 0;
    // Bytes written.
    virtual int64_t write(const void* buffer, int64_t count) = 0;
    // The new position.
    virtual int64_t seek(int64_t offset, TSeekOrigin origin) = 0;
    virtual void set_size(int64_t size) = 0;

    int64_t position() { return seek(0, soCurrent); }
    void set_position(int64_t position) { seek(position, soBeginning); }
    int64_t size() {
        int64_t at = position();
        int64_t end = seek(0, soEnd);
        seek(at, soBeginning);
        return end;
    }

protected:
    TStream() = default;
    TStream(const TStream&) = default;
    TStream& operator=(const TStream&) = default;
};
