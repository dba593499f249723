#pragma once
// A matrix that nearly every entity leaves at the identity (the texture matrix): held only once
// it is set, so that each of the thousands of works meshes of a click does not carry 128 bytes
// of identity.
#include <cstddef>
#include <memory>

#include "base/float4x4.h"

namespace host {

class IdentityDefaultMatrix {
public:
    IdentityDefaultMatrix() = default;
    IdentityDefaultMatrix(const float4x4& m) : _m(std::make_unique<float4x4>(m)) {}
    IdentityDefaultMatrix(const IdentityDefaultMatrix& other)
        : _m(other._m ? std::make_unique<float4x4>(*other._m) : nullptr) {}
    IdentityDefaultMatrix(IdentityDefaultMatrix&&) noexcept = default;
    IdentityDefaultMatrix& operator=(const IdentityDefaultMatrix& other) {
        if (this != &other) _m = other._m ? std::make_unique<float4x4>(*other._m) : nullptr;
        return *this;
    }
    IdentityDefaultMatrix& operator=(IdentityDefaultMatrix&&) noexcept = default;

    operator float4x4() const { return _m ? *_m : float4x4::identity(); }
    // An element to change: the matrix is held from now on.
    double& operator()(std::size_t r, std::size_t c) {
        if (!_m) _m = std::make_unique<float4x4>(float4x4::identity());
        return (*_m)(r, c);
    }
    double operator()(std::size_t r, std::size_t c) const { return _m ? (*_m)(r, c) : float4x4::identity()(r, c); }

private:
    std::unique_ptr<float4x4> _m;
};

}  // namespace host
