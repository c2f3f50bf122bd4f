// Opening, counting and closing run-time libraries.
#include "engine/runtime/CORuntimeLibrary.h"

#include <dlfcn.h>

bool CORuntimeLibrary::load(const char* path, bool& opened, std::string& error) {
    opened = false;
    if (m_handle != nullptr) {
        ++m_count;
        return true;
    }
    if (path == nullptr || *path == '\0') {
        error = "no library path";
        return false;
    }
    m_handle = ::dlopen(path, RTLD_NOW | RTLD_GLOBAL);
    if (m_handle == nullptr) {
        const char* text = ::dlerror();
        error = text != nullptr ? text : "";
        return false;
    }
    ++m_count;
    opened = true;
    return true;
}

void CORuntimeLibrary::unload() {
    if (m_count > 0 && --m_count > 0) return;
    if (m_handle != nullptr) {
        ::dlclose(m_handle);
        m_handle = nullptr;
    }
}

void* CORuntimeLibrary::symbol(const char* name) const { return m_handle != nullptr ? ::dlsym(m_handle, name) : nullptr; }
