#include "cnc/storage/new_des.h"

namespace {

// The cipher's fixed substitution (a permutation of the 256 byte values).
constexpr uint8_t rotor[256] = {
    32,  137, 239, 188, 102, 125, 221, 72,  212, 68,  81,  37,  86,  237, 147, 149, 70,  229, 17,  124, 115, 207,
    33,  20,  122, 143, 25,  215, 51,  183, 138, 142, 146, 211, 110, 173, 1,   228, 189, 14,  103, 78,  162, 36,
    253, 167, 116, 255, 158, 45,  185, 50,  98,  168, 250, 235, 54,  141, 195, 247, 240, 63,  148, 2,   224, 169,
    214, 180, 62,  22,  117, 108, 19,  172, 161, 159, 160, 47,  43,  171, 194, 175, 178, 56,  196, 112, 23,  220,
    89,  21,  164, 130, 157, 8,   85,  251, 216, 44,  94,  179, 226, 38,  90,  119, 40,  202, 34,  206, 35,  69,
    231, 246, 29,  109, 74,  71,  176, 6,   60,  145, 65,  13,  77,  151, 12,  127, 95,  199, 57,  101, 5,   232,
    150, 210, 129, 24,  181, 10,  121, 187, 48,  193, 139, 252, 219, 64,  88,  233, 96,  128, 80,  53,  191, 144,
    218, 11,  106, 132, 155, 104, 91,  136, 31,  42,  243, 66,  126, 135, 30,  26,  87,  186, 182, 154, 242, 123,
    82,  166, 208, 39,  152, 190, 113, 205, 114, 105, 225, 84,  73,  163, 99,  111, 204, 61,  200, 217, 170, 15,
    198, 28,  192, 254, 134, 234, 222, 7,   236, 248, 201, 41,  177, 156, 92,  131, 67,  249, 245, 184, 203, 9,
    241, 0,   27,  46,  133, 174, 75,  18,  93,  209, 100, 120, 76,  213, 16,  83,  4,   107, 140, 52,  58,  55,
    3,   244, 97,  197, 238, 227, 118, 49,  79,  230, 223, 165, 153, 59};

// One step of a round: target ^= rotor[source ^ key byte]. The eight rounds use the 15 key
// bytes cyclically, 7 per round, and a closing half round 4 more (60 in all).
struct Step {
    int target;
    int source;
    int other;  // -1: the source is combined with the next key byte, else with this block byte
};

constexpr Step round_steps[8] = {{4, 0, -1}, {5, 1, -1}, {6, 2, -1}, {7, 3, -1},
                                 {1, 4, -1}, {2, 4, 5},  {3, 6, -1}, {0, 7, -1}};

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The schedule as a list of (step, key position) in enciphering order.
struct Scheduled {
    Step step;
    int key_index;  // -1 for the step that takes no key byte
};

constexpr std::size_t schedule_length = 8 * 8 + 4;

std::array<Scheduled, schedule_length> make_schedule() {
    std::array<Scheduled, schedule_length> s{};
    std::size_t n = 0;
    int k = 0;
    for (int r = 0; r < 8; ++r)
        for (const Step& step : round_steps) {
            s[n++] = {step, step.other < 0 ? k : -1};
            if (step.other < 0) k = (k + 1) % 15;
        }
    for (int i = 0; i < 4; ++i) {
        s[n++] = {round_steps[i], k};
        k = (k + 1) % 15;
    }
    return s;
}

const std::array<Scheduled, schedule_length>& schedule() {
    static const auto s = make_schedule();
    return s;
}

void apply(const Scheduled& s, NewDes::Block& b, const NewDes::Key& key) {
    const uint8_t with = s.step.other < 0 ? key[static_cast<std::size_t>(s.key_index)] : b[s.step.other];
    b[s.step.target] ^= rotor[b[s.step.source] ^ with];
}

NewDes::Block load(std::string_view data, std::size_t at) {
    NewDes::Block b{};
    for (std::size_t i = 0; i < NewDes::block_size && at + i < data.size(); ++i)
        b[i] = static_cast<uint8_t>(data[at + i]);
    return b;
}

void store(std::string& out, const NewDes::Block& b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out.push_back(static_cast<char>(b[i]));
}

NewDes::Block xor_blocks(NewDes::Block a, const NewDes::Block& b) {
    for (std::size_t i = 0; i < NewDes::block_size; ++i) a[i] ^= b[i];
    return a;
}

}  // namespace

NewDes::Key NewDes::key_from_text(std::string_view text) {
    Key key{};
    std::size_t n = 0;
    int high = -1;
    for (char c : text) {
        const int v = hex_value(c);
        if (v < 0) continue;
        if (high < 0) {
            high = v;
            continue;
        }
        if (n == key_size) break;
        key[n++] = static_cast<uint8_t>(high * 16 + v);
        high = -1;
    }
    return key;
}

// Every step only changes a byte that it does not read, so it undoes itself: deciphering runs
// the same steps backwards.
void NewDes::encipher_block(Block& block) const {
    for (const Scheduled& s : schedule()) apply(s, block, _key);
}

void NewDes::decipher_block(Block& block) const {
    const auto& s = schedule();
    for (auto it = s.rbegin(); it != s.rend(); ++it) apply(*it, block, _key);
}

std::string NewDes::encipher_cts(std::string_view plain) const {
    std::string out;
    out.reserve(plain.size());
    const std::size_t n = plain.size();
    if (n < block_size) {
        Block pad{};
        encipher_block(pad);
        store(out, xor_blocks(load(plain, 0), pad), n);
        return out;
    }
    const std::size_t tail = n % block_size;
    // Plain chaining up to the block whose cipher text the partial block steals.
    const std::size_t whole = n / block_size - (tail ? 1 : 0);
    Block chain{};
    for (std::size_t i = 0; i < whole; ++i) {
        chain = xor_blocks(load(plain, i * block_size), chain);
        encipher_block(chain);
        store(out, chain, block_size);
    }
    if (!tail) return out;
    // The last full block and the partial one: the partial block's cipher text is the head of
    // the last full block's, and the full block enciphers the zero-padded partial block.
    Block last_full = xor_blocks(load(plain, whole * block_size), chain);
    encipher_block(last_full);
    Block padded = load(plain, (whole + 1) * block_size);  // zero-padded
    Block final_block = xor_blocks(padded, last_full);
    encipher_block(final_block);
    store(out, final_block, block_size);
    store(out, last_full, tail);
    return out;
}

std::string NewDes::decipher_cts(std::string_view cipher) const {
    std::string out;
    out.reserve(cipher.size());
    const std::size_t n = cipher.size();
    if (n < block_size) {
        Block pad{};
        encipher_block(pad);
        store(out, xor_blocks(load(cipher, 0), pad), n);
        return out;
    }
    const std::size_t tail = n % block_size;
    const std::size_t whole = n / block_size - (tail ? 1 : 0);
    Block chain{};
    for (std::size_t i = 0; i < whole; ++i) {
        const Block c = load(cipher, i * block_size);
        Block p = c;
        decipher_block(p);
        store(out, xor_blocks(p, chain), block_size);
        chain = c;
    }
    if (!tail) return out;
    // The exchanged pair: first the enciphered padded block, then the head of the stolen one.
    const Block final_block = load(cipher, whole * block_size);
    Block mixed = final_block;
    decipher_block(mixed);  // = padded partial plain ^ last_full
    Block last_full = mixed;
    for (std::size_t i = 0; i < tail; ++i) last_full[i] = static_cast<uint8_t>(cipher[(whole + 1) * block_size + i]);
    const Block partial = xor_blocks(mixed, last_full);
    Block p = last_full;
    decipher_block(p);
    store(out, xor_blocks(p, chain), block_size);
    store(out, partial, tail);
    return out;
}
