# Readers of data that comes from outside the app: backup files, the
# workspace sync's pulled rows and replies, the hosted backend's and the
# identity service's replies.
quorvi_fuzz_target(backup_restore_service SOURCES backup_restore_service_fuzz.cpp)
quorvi_fuzz_target(workspace_sync_engine SOURCES workspace_sync_engine_fuzz.cpp)
quorvi_fuzz_target(http_hosted_backend_client SOURCES http_hosted_backend_client_fuzz.cpp)
quorvi_fuzz_target(rest_identity_service SOURCES rest_identity_service_fuzz.cpp)

if(NOT QUORVI_FUZZ)
  # Writes the backup target's seeds; built and run by hand (see the file).
  add_executable(make_backup_restore_seeds EXCLUDE_FROM_ALL seeds/make_backup_restore_seeds.cpp)
  target_link_libraries(make_backup_restore_seeds PRIVATE quorvi_app)
  target_compile_options(make_backup_restore_seeds PRIVATE ${QUORVI_TEST_COMPILE_OPTIONS})
  set_target_properties(make_backup_restore_seeds PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
endif()
