/*
 * Runs HTTP requests side by side on curl's multi interface. `send` builds a transfer that
 * registers itself with curl, and `poll` lets curl work, during which the callbacks fill each
 * transfer's response. `poll` then returns finished responses whole, and for the others only byte
 * counts, when more has come. A transfer leaves the map when it finishes, is cancelled or is
 * replaced by one with the same id, and its destructor withdraws it from curl.
 */
#include "platform/http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <string_view>

namespace wb {
namespace {

constexpr long connect_timeout_seconds = 15;

/// One request on its way.
class Transfer {
public:
    // Curl keeps `this` for its callbacks and the address of the body, which it does not copy. So
    // a transfer must stay in place until it is removed, and the map holds it by pointer.
    Transfer(CURLM* multi, int id, HttpRequest wanted) : multi(multi), request(std::move(wanted))
    {
        response.id = id;
        for (const auto& [name, value] : request.headers) add_header(name, value);
        // A name with nothing after the colon removes curl's own header, so a large body does not
        // wait for the server's go-ahead.
        headers = curl_slist_append(headers, "Expect:");

        curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // A redirect would carry our own headers, the token among them, to whichever host it names.
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, request.headers.empty() && request.body.empty() ? 1L : 0L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connect_timeout_seconds);
        // Covers the whole transfer, connecting included: 2.5 seconds become 2500. Curl takes 0 as
        // no limit.
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout_seconds * 1000));
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Transfer::receive_body);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &Transfer::receive_header);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
        // A request that offers compression must also undo it.
        if (request.headers.contains("Accept-Encoding")) curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
        if (!request.body.empty() || request.method == "POST") {
            // The explicit size lets a body contain zero bytes. The fields alone would turn a PUT
            // into a POST, but the custom method set above keeps its name.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        }
        curl_multi_add_handle(multi, handle);
    }
    Transfer(const Transfer&) = delete;

    ~Transfer()
    {
        // Curl wants the handle out of the multi before its cleanup, and the header list, which it
        // does not copy, freed last.
        curl_multi_remove_handle(multi, handle);
        curl_easy_cleanup(handle);
        curl_slist_free_all(headers);
    }

    bool has_news() const { return response.body.size() != response.received_bytes; }

    // Storing the count makes `has_news` false until more bytes arrive. The result leaves out the
    // body, which is still growing.
    HttpResponse progress()
    {
        curl_off_t total = 0;
        curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        response.received_bytes = response.body.size();
        // Curl reports -1 for an unknown length, which becomes 0.
        response.total_bytes = static_cast<std::size_t>(std::max<curl_off_t>(total, 0));
        return {.id = response.id,
                .status = HttpResponse::Status::receiving,
                .received_bytes = response.received_bytes,
                .total_bytes = response.total_bytes};
    }

    HttpResponse finish(CURLcode result)
    {
        // Called for the counts it stores, before a failure clears the body.
        progress();
        long code = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
        response.code = static_cast<int>(code);
        // Any complete reply is done, whatever its code: a 404 comes back as done with code 404.
        response.status = result == CURLE_OK ? HttpResponse::Status::done : HttpResponse::Status::failed;
        if (result != CURLE_OK) response.body.clear();
        return std::move(response);
    }

private:
    void add_header(const std::string& name, std::string value)
    {
        std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
        // Curl would read "Name:" as an order to drop the header; "Name;" sends it empty.
        headers = curl_slist_append(headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
    }

    static std::size_t receive_body(char* bytes, std::size_t, std::size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        // Taking fewer bytes than offered makes curl abort, so a reply over the limit ends as
        // failed with an empty body.
        if (transfer.response.body.size() + count > transfer.request.max_reply_bytes) return 0;
        transfer.response.body.append(bytes, count);
        return count;
    }

    // Curl calls this once a line. The status line and the closing blank line normally have no
    // colon and are skipped; a repeated name keeps its last value.
    static std::size_t receive_header(char* bytes, std::size_t, std::size_t count, void* self)
    {
        std::string_view line(bytes, count);
        line = line.substr(0, line.find_first_of("\r\n"));
        if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            const std::size_t value = std::min(line.find_first_not_of(' ', colon + 1), line.size());
            static_cast<Transfer*>(self)->response.headers[std::string(line.substr(0, colon))] = line.substr(value);
        }
        return count;
    }

    CURLM* multi;
    CURL* handle = curl_easy_init();
    curl_slist* headers = nullptr;
    HttpRequest request;
    HttpResponse response;
};

class CurlHttp : public Http {
public:
    void send(int id, HttpRequest request) override
    {
        // Made on demand: a game that stays offline never pays for loading TLS.
        if (!multi) multi.reset(curl_multi_init());
        transfers[id] = std::make_unique<Transfer>(multi.get(), id, std::move(request));
    }

    void cancel(int id) override { transfers.erase(id); }
    bool busy() const override { return !transfers.empty(); }

    std::vector<HttpResponse> poll() override
    {
        std::vector<HttpResponse> responses;
        if (transfers.empty()) return responses;
        int left = 0;
        curl_multi_perform(multi.get(), &left);
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The result is read before the erase, since removing the handle invalidates the
            // message.
            responses.push_back(transfer->finish(message->data.result));
            transfers.erase(responses.back().id);
        }
        // Finished transfers are already erased, so an id appears at most once in a poll.
        for (const auto& [id, transfer] : transfers)
            if (transfer->has_news()) responses.push_back(transfer->progress());
        return responses;
    }

private:
    // Declared before the transfers and so destroyed after them, as their destructors still use
    // it.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{nullptr, curl_multi_cleanup};
    std::map<int, std::unique_ptr<Transfer>> transfers;
};

} // namespace

std::unique_ptr<Http> make_curl_http()
{
    return std::make_unique<CurlHttp>();
}

} // namespace wb
