#pragma once
// What the 3x3 and 4x4 matrices share. Storage is row by row; a matrix acts on column vectors
// (M * v is each row dotted with v) and v * M uses the transposed matrix.
//
// The product a * b is b·a in row-major terms, so (a * b) * v == b * (a * v): a is applied first.
// Transform methods multiply the new transform in front (M becomes X·M), so a transform added
// later is applied after those already in the matrix.
#include <cstddef>

// Base of a matrix record M with N rows of type Row (CRTP).
template <class M, class Row, std::size_t N>
struct square_matrix {
    Row rows[N]{};

    constexpr double& operator()(std::size_t r, std::size_t c) { return rows[r][c]; }
    constexpr double operator()(std::size_t r, std::size_t c) const { return rows[r][c]; }
    // Element i of the row-major sequence: row i / N, column i % N.
    constexpr double& element(std::size_t i) { return rows[i / N][i % N]; }
    constexpr double element(std::size_t i) const { return rows[i / N][i % N]; }
    constexpr Row& row(std::size_t r) { return rows[r]; }
    constexpr const Row& row(std::size_t r) const { return rows[r]; }

    static constexpr M identity() {
        M m;
        for (std::size_t i = 0; i < N; ++i) m.rows[i][i] = 1;
        return m;
    }
    constexpr void clear() { self() = identity(); }

    friend constexpr M operator*(const M& a, const M& b) {
        M p;
        for (std::size_t r = 0; r < N; ++r)
            for (std::size_t c = 0; c < N; ++c) {
                double sum = 0;
                for (std::size_t k = 0; k < N; ++k) sum += b(r, k) * a(k, c);
                p(r, c) = sum;
            }
        return p;
    }
    friend constexpr Row operator*(const M& m, const Row& v) {
        Row out;
        for (std::size_t r = 0; r < N; ++r) {
            double sum = 0;
            for (std::size_t k = 0; k < N; ++k) sum += m(r, k) * v[k];
            out[r] = sum;
        }
        return out;
    }
    friend constexpr Row operator*(const Row& v, const M& m) { return transpose(m) * v; }

    friend constexpr M transpose(const M& m) {
        M t;
        for (std::size_t r = 0; r < N; ++r)
            for (std::size_t c = 0; c < N; ++c) t(r, c) = m(c, r);
        return t;
    }

    friend bool operator==(const M& a, const M& b) {
        for (std::size_t r = 0; r < N; ++r)
            if (!(a.rows[r] == b.rows[r])) return false;
        return true;
    }

protected:
    // M becomes x·M: x is applied after what the matrix already holds.
    constexpr void premultiply(const M& x) { self() = self() * x; }

private:
    constexpr M& self() { return static_cast<M&>(*this); }
};
