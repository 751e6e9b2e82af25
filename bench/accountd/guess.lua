-- Wrong passwords at the seeded accounts, with an allowance already spent: every reply is the
-- limiter's 429, so the figure is what the limiter itself costs per refused guess.
local accounts = tonumber(os.getenv("BENCH_ACCOUNTS") or "64")
local path = "/public/index/Usercontroller/login"
local headers = { ["Content-Type"] = "application/x-www-form-urlencoded" }
local threads = {}

function setup(thread)
   thread:set("id", #threads + 1)
   table.insert(threads, thread)
end

function init(args)
   others = 0
   math.randomseed(id * 104729)
end

function request()
   local n = math.random(1, accounts)
   return wrk.format("POST", path, headers, "id=bench" .. n .. "&mima=guess&date=2024-1-1-0-0-0")
end

function response(status, headers, body)
   if status ~= 429 then
      others = others + 1
   end
end

function done(summary, latency, requests)
   local notLimited = 0
   for _, t in ipairs(threads) do
      notLimited = notLimited + t:get("others")
   end
   io.write(string.format("RESULT rps=%.1f p99_ms=%.3f requests=%d errors=%d limited_not=%d\n",
      summary.requests / (summary.duration / 1e6), latency:percentile(99) / 1000,
      summary.requests, summary.errors.connect + summary.errors.read +
      summary.errors.write + summary.errors.timeout, notLimited))
end
