#pragma once
// Static methods of the platform side, found by class, name and signature. A look-up can fail;
// the caller then skips the call.
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace eng {

class NativeRegistry {
public:
    using Method = std::function<void(const std::vector<std::string>& args)>;
    void registerMethod(const std::string& cls, const std::string& name,
                        const std::string& signature, Method method);
    // Every method of that name, whatever its class, is removed.
    void removeMethod(const std::string& name);
    // Null when no such method exists.
    const Method* find(const std::string& cls, const std::string& name,
                       const std::string& signature) const;
    void clear() { methods_.clear(); }

private:
    std::map<std::tuple<std::string, std::string, std::string>, Method> methods_;
};

}  // namespace eng
