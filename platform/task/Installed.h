// One service held by the task's services: made, then installed as the current instance
// for the layers to reach; uninstalled before it is destroyed.
#pragma once

#include <utility>

#include "kernel/Current.h"

namespace platform {

template <class Service>
class Installed {
public:
    template <class... Args>
    explicit Installed(Args&&... args) : service_(std::forward<Args>(args)...) {
        Current<Service>::Install(&service_);
    }
    ~Installed() { Current<Service>::Install(nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    Service& operator*() { return service_; }
    Service* operator->() { return &service_; }

private:
    Service service_;
};

}  // namespace platform
