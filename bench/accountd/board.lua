-- The two top-ten boards, alternately; empty POST bodies as the game sends them.
local paths = { "/public/index/Usercontroller/selectuserbyfight",
                "/public/index/Usercontroller/selectuserbyjifen" }
local headers = { ["Content-Type"] = "application/x-www-form-urlencoded" }
local i = 0

function request()
   i = i + 1
   return wrk.format("POST", paths[i % 2 + 1], headers, "")
end

function done(summary, latency, requests)
   io.write(string.format("RESULT rps=%.1f p99_ms=%.3f requests=%d errors=%d\n",
      summary.requests / (summary.duration / 1e6), latency:percentile(99) / 1000,
      summary.requests, summary.errors.status + summary.errors.connect + summary.errors.read +
      summary.errors.write + summary.errors.timeout))
end
