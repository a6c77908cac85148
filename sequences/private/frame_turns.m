function [lists, depth] = frame_turns(files, first, framesize, most)
% The frames first, first + 1, ... of files shared among P readers that
% take them in turn (lists{j}: the frames first + j - 1, first + j - 1 + P,
% ...), and depth, the frames each reads ahead (at most 8): P is at most
% most, the machine's cores and the frames left, and all the frames read
% ahead together fit in 64 MB.
frame_bytes = 3 * prod(framesize);
buffer = 64e6;
P = max(1, min([most, corecount(), floor(buffer / frame_bytes), numel(files) - first + 1]));
depth = max(1, min(8, floor(buffer / (P * frame_bytes))));
lists = cell(1, P);
for j = 1:P
  lists{j} = files(first + j - 1:P:end);
end
end
