/*
 * Asks Windows' firewall over COM how it treats one program and condenses the answers into a
 * single verdict. CheckFirewall merges the profiles in use into one FirewallSettings, returns
 * early when none of them has the firewall on, and otherwise copies the rules into plain
 * FirewallRule values through RuleOf for FirewallVerdict to judge. Program paths on both sides
 * pass through Comparable, so that a plain string comparison is enough.
 */
#include "app/win32/firewall_check.h"

#include <windows.h>
//
#include <netfw.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <array>
#include <vector>

#include "app/firewall_rules.h"

namespace tachlyn {
namespace {

using Microsoft::WRL::ComPtr;

// NET_FW_IP_PROTOCOL_ANY of Windows' headers, which MinGW's lack: a rule for every protocol.
constexpr long kAnyProtocol = 256;
constexpr std::array<NET_FW_PROFILE_TYPE2, 3> kProfiles = {
    NET_FW_PROFILE2_DOMAIN, NET_FW_PROFILE2_PRIVATE, NET_FW_PROFILE2_PUBLIC};

// COM for this thread while the object lives, where the thread had none.
class ComUse {
 public:
  ComUse() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComUse() {
    // Balances successful calls only, S_FALSE (COM already initialised on this thread) included;
    // after RPC_E_CHANGED_MODE there is nothing to undo.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  // A copy would call CoUninitialize a second time for one initialisation.
  ComUse(const ComUse&) = delete;
  ComUse& operator=(const ComUse&) = delete;
  // Usable when this object initialised COM or the thread already had it in any model.
  [[nodiscard]] bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

// A path as the firewall compares it: environment variables (%ProgramFiles%) expanded, the case
// ignored.
std::wstring Comparable(const wchar_t* path) {
  std::wstring expanded(MAX_PATH, L'\0');
  DWORD length = ExpandEnvironmentStringsW(path, expanded.data(), MAX_PATH);
  // A result above MAX_PATH is the size needed, so the call is repeated with a buffer that large.
  if (length > MAX_PATH) {
    expanded.resize(length);
    length = ExpandEnvironmentStringsW(path, expanded.data(), length);
  }
  // The returned length counts the terminating null: "C:\a.exe" gives 9 and is cut to 8. A failed
  // call gives 0 and so an empty string.
  expanded.resize(length > 0 ? length - 1 : 0);
  CharLowerBuffW(expanded.data(), static_cast<DWORD>(expanded.size()));
  return expanded;
}

FirewallRule RuleOf(INetFwRule& rule, const std::wstring& program, long current_profiles) {
  FirewallRule read;
  VARIANT_BOOL enabled = VARIANT_FALSE;
  NET_FW_RULE_DIRECTION direction = NET_FW_RULE_DIR_OUT;
  NET_FW_ACTION action = NET_FW_ACTION_ALLOW;
  long profiles = 0;
  long protocol = 0;
  BSTR application = nullptr;
  // A rule with an unreadable property is handed back as disabled, before there is a string to
  // free.
  if (FAILED(rule.get_Enabled(&enabled)) || FAILED(rule.get_Direction(&direction)) ||
      FAILED(rule.get_Action(&action)) || FAILED(rule.get_Profiles(&profiles)) ||
      FAILED(rule.get_Protocol(&protocol))) {
    read.enabled = false;
    return read;
  }
  rule.get_ApplicationName(&application);
  read.enabled = enabled != VARIANT_FALSE;
  read.inbound = direction == NET_FW_RULE_DIR_IN;
  read.allows = action == NET_FW_ACTION_ALLOW;
  // A rule without a program is for every program.
  read.for_this_program = application == nullptr || Comparable(application) == program;
  // Both values are bit masks: a rule for private and public (2 | 4 = 6) matches a current private
  // profile (2).
  read.in_current_profile = (profiles & current_profiles) != 0;
  read.for_tcp = protocol == NET_FW_IP_PROTOCOL_TCP || protocol == kAnyProtocol;
  SysFreeString(application);
  return read;
}

}  // namespace

Firewall CheckFirewall(const std::wstring& program) {
  // Declared before the interface pointers, so that it is destroyed after they have released their
  // objects.
  const ComUse com;
  ComPtr<INetFwPolicy2> policy;
  if (!com.Usable() || FAILED(CoCreateInstance(__uuidof(NetFwPolicy2), nullptr,
                                               CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&policy)))) {
    return Firewall::NoRule;
  }
  long current = 0;
  if (FAILED(policy->get_CurrentProfileTypes(&current))) return Firewall::NoRule;
  FirewallSettings settings;
  for (const NET_FW_PROFILE_TYPE2 profile : kProfiles) {
    // Several profiles can be in use at once, one per connected network.
    if ((current & profile) == 0) continue;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    VARIANT_BOOL blocks_all = VARIANT_FALSE;
    if (FAILED(policy->get_FirewallEnabled(profile, &enabled))) return Firewall::NoRule;
    if (enabled == VARIANT_FALSE) continue;
    settings.enabled = true;
    if (SUCCEEDED(policy->get_BlockAllInboundTraffic(profile, &blocks_all)) &&
        blocks_all != VARIANT_FALSE) {
      settings.blocks_all_inbound = true;
    }
  }
  // Reached with enabled still false only if the firewall is off in every profile in use.
  if (!settings.enabled) return Firewall::Open;

  ComPtr<INetFwRules> rules;
  ComPtr<IUnknown> enumerator;
  ComPtr<IEnumVARIANT> each;
  if (FAILED(policy->get_Rules(&rules)) || FAILED(rules->get__NewEnum(&enumerator)) ||
      FAILED(enumerator.As(&each))) {
    // With no rules to list, the settings alone decide.
    return FirewallVerdict(settings, {});
  }
  const std::wstring ours = Comparable(program.c_str());
  std::vector<FirewallRule> read;
  VARIANT item;
  VariantInit(&item);
  while (each->Next(1, &item, nullptr) == S_OK) {
    ComPtr<INetFwRule> rule;
    if (item.vt == VT_DISPATCH && item.pdispVal != nullptr &&
        SUCCEEDED(item.pdispVal->QueryInterface(IID_PPV_ARGS(&rule)))) {
      read.push_back(RuleOf(*rule.Get(), ours, current));
    }
    // Drops the enumerator's reference before Next overwrites the item; rule holds its own.
    VariantClear(&item);
  }
  return FirewallVerdict(settings, read);
}

}  // namespace tachlyn
