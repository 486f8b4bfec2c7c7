#pragma once

// The one instance of T, made with T's parameterless constructor on first use and never replaced.
template <class T>
class Singleton {
public:
    static T& instance() {
        static T ms_instance;
        return ms_instance;
    }
};
