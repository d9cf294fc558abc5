// State the test host keeps per frame, by the host's address. The maps are never destroyed: a
// host still alive while the process's statics go (one made at file scope, or one that a
// late window message reaches) then still finds or forgets its state instead of touching a
// destroyed map.
#pragma once
#include <map>

class CTestHost;

template <class State>
std::map<const CTestHost*, State>& PerHostStates() {
    static auto* states = new std::map<const CTestHost*, State>;
    return *states;
}

// The host's state, made on first use.
template <class State>
State& PerHostState(const CTestHost& host) {
    return PerHostStates<State>()[&host];
}

// The host's state when it has one, else null.
template <class State>
State* ExistingPerHostState(const CTestHost& host) {
    auto& states = PerHostStates<State>();
    auto it = states.find(&host);
    return it == states.end() ? nullptr : &it->second;
}

template <class State>
void ForgetPerHostState(const CTestHost& host) {
    PerHostStates<State>().erase(&host);
}
