/*
 * Keeps callbacks in one ordered map keyed by class, name and signature together, so overloads of
 * a name are separate entries and find() needs an exact match of the three.
 */
#include "NativeRegistry.h"

namespace eng {

void NativeRegistry::registerMethod(const std::string& cls, const std::string& name,
                                    const std::string& signature, Method method) {
    // Registering the same three strings again replaces the earlier callback.
    methods_[std::make_tuple(cls, name, signature)] = std::move(method);
}

void NativeRegistry::removeMethod(const std::string& name) {
    for (auto it = methods_.begin(); it != methods_.end();) {
        if (std::get<1>(it->first) == name)
            it = methods_.erase(it);
        else
            ++it;
    }
}

const NativeRegistry::Method* NativeRegistry::find(const std::string& cls, const std::string& name,
                                                   const std::string& signature) const {
    auto it = methods_.find(std::make_tuple(cls, name, signature));
    // The pointer leads into the map: removing that entry or clearing the registry leaves it
    // dangling.
    return it == methods_.end() ? nullptr : &it->second;
}

}  // namespace eng
