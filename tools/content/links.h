#pragma once

// The addresses the game opens; the deployment's own, and never a real store's.
namespace content {

inline constexpr const char* kStoreSite = "https://store.example.org";
inline constexpr const char* kPrivacySite = "https://busdepot.example.org/privacy";
inline constexpr const char* kDeveloperId = "5550001";
inline constexpr const char* kDeveloperName = "Bus Depot Games";
inline constexpr const char* kPackageId = "org.example.busdepot";

}  // namespace content
