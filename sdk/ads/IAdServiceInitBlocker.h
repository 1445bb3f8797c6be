// IAdServiceInitBlocker: something that may hold back the ad-service layer's reading
// of the configuration (a consent flow that is still open, for instance).
//
//   class ConsentGate : public IAdServiceInitBlocker { bool ShouldBlock() override { return open; } };
//   AdServices::AddInitBlocker(gate);     // a shared_ptr; the layer keeps a weak one
#pragma once

namespace Wrenfield {

class IAdServiceInitBlocker {
public:
    virtual ~IAdServiceInitBlocker() = default;
    virtual bool ShouldBlock() = 0;
};

}  // namespace Wrenfield
