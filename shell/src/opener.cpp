#include "shell/opener.h"

namespace shell::opener {
namespace {

class Opener final : public Facility {
public:
  explicit Opener(Options options) : options_(options) {}
  std::string name() const override { return "opener"; }
  bool handle(const std::string &, Invoke &, const CallOrigin &) override { return false; }

private:
  Options options_;
};

} // namespace

FacilityPtr init(Options options) { return std::make_unique<Opener>(options); }

} // namespace shell::opener
