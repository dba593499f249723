#pragma once
// Puts a replacement service in place for one scope (a test, a command) and
// restores the previous one when the scope ends.
#include <memory>
#include <utility>

namespace rt {

template <class Service, std::shared_ptr<Service> (*Install)(std::shared_ptr<Service>)>
class ScopedInstall {
public:
    explicit ScopedInstall(std::shared_ptr<Service> service) : previous_(Install(std::move(service))) {}
    ~ScopedInstall() { Install(std::move(previous_)); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    std::shared_ptr<Service> previous_;
};

}  // namespace rt
