#include "cnc/expression/calc_tree.h"

#include <new>

namespace {

// Blocks hold 8, 16, ... 512 nodes, and 1,024 from the eighth on.
constexpr std::size_t kFirstFullBlock = 7;
constexpr std::size_t block_size(std::size_t block) {
    return std::size_t{8} << std::min(block, kFirstFullBlock);
}
constexpr std::size_t kFullBlock = block_size(kFirstFullBlock);
// About 1.4 MB per thread, the full blocks of a formula of some 20,000 characters.
constexpr std::size_t kKeptBlocks = 16;

TCalc_Tree* new_block(std::size_t nodes) {
    return static_cast<TCalc_Tree*>(::operator new(nodes * sizeof(TCalc_Tree)));
}

// Registers that go after the thread's blocks (held by other objects of the thread that end
// later) free their blocks at once.
thread_local bool kept_blocks_gone = false;

struct KeptBlocks {
    std::vector<TCalc_Tree*> blocks;
    ~KeptBlocks() {
        for (TCalc_Tree* block : blocks) ::operator delete(block);
        kept_blocks_gone = true;
    }
};

// Nil once the thread's kept blocks are gone.
std::vector<TCalc_Tree*>* kept() {
    thread_local KeptBlocks k;
    return kept_blocks_gone ? nullptr : &k.blocks;
}

}  // namespace

TCalc_Tree& TreeNodes::emplace_back() {
    if (blocks_.empty() || used_ == block_size(blocks_.size() - 1)) {
        const std::size_t size = block_size(blocks_.size());
        std::vector<TCalc_Tree*>* spare = size == kFullBlock ? kept() : nullptr;
        if (spare && !spare->empty()) {
            blocks_.push_back(spare->back());
            spare->pop_back();
        } else {
            blocks_.push_back(new_block(size));
        }
        used_ = 0;
    }
    ++count_;
    return *new (blocks_.back() + used_++) TCalc_Tree();
}

void TreeNodes::clear() {
    std::vector<TCalc_Tree*>* spare = blocks_.size() > kFirstFullBlock ? kept() : nullptr;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const std::size_t size = block_size(b);
        const std::size_t made = b + 1 == blocks_.size() ? used_ : size;
        for (std::size_t i = 0; i < made; ++i) blocks_[b][i].~TCalc_Tree();
        if (size == kFullBlock && spare && spare->size() < kKeptBlocks)
            spare->push_back(blocks_[b]);
        else
            ::operator delete(blocks_[b]);
    }
    blocks_.clear();
    used_ = count_ = 0;
}
