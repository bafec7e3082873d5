#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/Platform.h"

namespace norlo::platform::testing {

// One backend under the contract: how to make it (it installs itself while it lives).
struct BackendFactory {
  std::string name;
  std::function<std::unique_ptr<Platform>()> make;
};

inline std::string BackendName(const ::testing::TestParamInfo<BackendFactory>& info) {
  return info.param.name;
}

// The behaviour every backend shares, written once (PlatformContractTests.cpp) and
// instantiated per backend.
class PlatformContract : public ::testing::TestWithParam<BackendFactory> {
 protected:
  void SetUp() override { platform_ = GetParam().make(); }
  void TearDown() override { platform_.reset(); }
  Platform& P() { return *platform_; }

  std::unique_ptr<Platform> platform_;
};

}  // namespace norlo::platform::testing
