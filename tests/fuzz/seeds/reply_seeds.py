# Writes the seeds of the http_hosted_backend_client and rest_identity_service
# targets: answers and refusals as the services send them. Run once:
#   python3 tests/fuzz/seeds/reply_seeds.py tests/fuzz/corpus
import json, os, sys, base64
root = sys.argv[1]
def write(target, name, kind, status_index, body):
    d = os.path.join(root, target); os.makedirs(d, exist_ok=True)
    if isinstance(body, str): body = body.encode()
    with open(os.path.join(d, name), "wb") as f: f.write(bytes([kind, status_index]) + body)
H = "http_hosted_backend_client"
# statuses: 2 -> 200, 5 -> 201, 6 -> 204, 10 -> 400, 11 -> 401, 12 -> 403, 13 -> 404, 14 -> 409, 15 -> 500
write(H, "table_rows", 0, 2, json.dumps([{"id": "s1", "workspace_id": "ws-1", "name": "ليلى", "updated_at": "2026-03-01T10:00:00.000Z"}], ensure_ascii=False))
write(H, "table_empty_body", 0, 6, "")
write(H, "table_conflict", 0, 14, json.dumps({"code": "23505", "details": "Key (id)=(s1) already exists.", "hint": None, "message": "duplicate key value violates unique constraint \"students_pkey\""}))
write(H, "table_jwt_expired", 0, 11, json.dumps({"code": "PGRST301", "details": None, "hint": None, "message": "JWT expired"}))
write(H, "table_html_error", 0, 15, "<html><body>502 Bad Gateway</body></html>")
write(H, "rpc_object", 1, 2, json.dumps({"workspace_id": "ws-1", "role": "owner", "status": "active", "permissions": ["addPayments"]}))
write(H, "rpc_null", 1, 2, "null")
write(H, "rpc_refusal", 1, 10, json.dumps({"code": "P0001", "message": "invite code expired"}))
write(H, "function_ok", 2, 2, json.dumps({"ok": True, "token": "abc"}))
write(H, "function_text_error", 2, 15, "Internal Server Error")
write(H, "function_json_error", 2, 10, json.dumps({"error": "invalid_request", "message": "missing student"}))
write(H, "storage_refusal", 3, 13, json.dumps({"statusCode": "404", "error": "not_found", "message": "Object not found"}))
write(H, "storage_number_code", 3, 12, json.dumps({"statusCode": 403, "error": "Unauthorized", "message": "new row violates row-level security policy"}))
write(H, "storage_list", 4, 2, json.dumps([{"name": "AutoBackup_2026-03-01.kvbackup", "id": "f1", "metadata": {"size": 2048}}, {"name": "older", "id": None}]))
I = "rest_identity_service"
# statuses: 1 -> 200, 7 -> 400, 8 -> 401, 10 -> 500
def jwt(claims):
    enc = lambda o: base64.urlsafe_b64encode(json.dumps(o).encode()).rstrip(b"=").decode()
    return enc({"alg": "RS256", "typ": "JWT"}) + "." + enc(claims) + ".c2ln"
write(I, "sign_in", 0, 1, json.dumps({"kind": "identitytoolkit#VerifyPasswordResponse", "localId": "uid-1", "email": "mona@example.com", "idToken": jwt({"user_id": "uid-1"}), "refreshToken": "r1", "expiresIn": "3600", "registered": True}))
write(I, "weak_password", 0, 7, json.dumps({"error": {"code": 400, "message": "WEAK_PASSWORD : Password should be at least 6 characters", "errors": [{"message": "WEAK_PASSWORD", "domain": "global", "reason": "invalid"}]}}))
write(I, "refusal_without_message", 0, 10, "{}")
write(I, "lookup", 1, 1, json.dumps({"kind": "identitytoolkit#GetAccountInfoResponse", "users": [{"localId": "uid-1", "email": "mona@example.com", "emailVerified": True, "displayName": "منى", "providerUserInfo": [{"providerId": "password"}, {"providerId": "google.com"}]}]}, ensure_ascii=False))
write(I, "lookup_no_users", 1, 1, json.dumps({"kind": "identitytoolkit#GetAccountInfoResponse"}))
write(I, "token_claims", 2, 1, jwt({"iss": "https://securetoken.google.com/p", "user_id": "uid-1", "email_verified": True, "firebase": {"sign_in_provider": "password"}}))
write(I, "google_token", 3, 1, json.dumps({"access_token": "ya29.a0", "expires_in": 3599, "scope": "openid email", "token_type": "Bearer", "id_token": jwt({"sub": "1"})}))
write(I, "google_refusal", 3, 7, json.dumps({"error": "invalid_grant", "error_description": "Bad Request"}))
