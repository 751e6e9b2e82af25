-- Logins spread over the seeded accounts; counts replies that are not an accepted login.
local accounts = tonumber(os.getenv("BENCH_ACCOUNTS") or "64")
local path = "/public/index/Usercontroller/login"
local headers = { ["Content-Type"] = "application/x-www-form-urlencoded" }
local threads = {}

function setup(thread)
   thread:set("id", #threads + 1)
   table.insert(threads, thread)
end

function init(args)
   refused = 0
   math.randomseed(id * 7919)
end

function request()
   local n = math.random(1, accounts)
   return wrk.format("POST", path, headers, "id=bench" .. n .. "&mima=pw" .. n .. "&date=2024-1-1-0-0-0")
end

function response(status, headers, body)
   if status ~= 200 or not string.find(body, "1002", 1, true) then
      refused = refused + 1
   end
end

function done(summary, latency, requests)
   local notAccepted = 0
   for _, t in ipairs(threads) do
      notAccepted = notAccepted + t:get("refused")
   end
   io.write(string.format("RESULT rps=%.1f p99_ms=%.3f requests=%d errors=%d refused=%d\n",
      summary.requests / (summary.duration / 1e6), latency:percentile(99) / 1000,
      summary.requests, summary.errors.status + summary.errors.connect + summary.errors.read +
      summary.errors.write + summary.errors.timeout, notAccepted))
end
