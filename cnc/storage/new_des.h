#pragma once
// The NewDES block cipher (64-bit blocks, 120-bit key) and its cipher-text stealing mode, kept
// only to read the oldest enciphered programs.
//
// Key derivation: the key text's hexadecimal digits (anything else is passed over) are read as
// bytes, first digit high; the first 15 bytes form the key, missing bytes are zero. The key
// string "{5B0A...}" thus gives the bytes 5B 0A 7C ... of its first 30 digits.
//
// Mode: cipher block chaining from an all-zero initial block; the last partial block steals
// the cipher text of the block before it (the last two blocks are exchanged, as in Kerberos).
// Data shorter than one block is combined with the enciphered initial block instead.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class NewDes {
public:
    static constexpr std::size_t block_size = 8;
    static constexpr std::size_t key_size = 15;
    using Block = std::array<uint8_t, block_size>;
    using Key = std::array<uint8_t, key_size>;

    explicit NewDes(const Key& key) : _key(key) {}
    static Key key_from_text(std::string_view text);

    void encipher_block(Block& block) const;
    void decipher_block(Block& block) const;

    // Byte strings of any length; the result has the same length.
    std::string encipher_cts(std::string_view plain) const;
    std::string decipher_cts(std::string_view cipher) const;

private:
    Key _key;
};
